// Saving: the existing-file question, media placement with its questions, failures that must
// leave everything whole, and files the player can practise.
#include "exercisefile.h"
#include "exercisesave.h"
#include "scriptededitorprompts.h"
#include "speechlanguagefile.h"
#include "testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Drives the save of an exercise from request to finished files, with scripted answers in place of
// real dialogs. A test puts files on disk, queues its answers in the prompts, calls the save()
// helper, and then checks three things: the result, the log of what was shown, and the files
// themselves. The folders, settings, options and prompts are members shared by the tests, and
// init() sets them back before each test and data row. Some tests read the saved exercise or its
// language file back to see that the written form is understood.
Q_DECLARE_METATYPE(SaveOptions)
Q_DECLARE_METATYPE(QList<EditorPrompts::ChangedFileAnswer>)
Q_DECLARE_METATYPE(QList<EditorPrompts::EachFileAnswer>)

namespace {

// Goes both into the editor defaults that are saved and to the player's reader, so the two sides
// start from the same font.
const QString basefont = QStringLiteral("Mirv");

} // namespace

// Qt Test uses one object for the whole run, so anything a test leaves in the members or in the
// temporary folder would reach the next one without init().
class TestExerciseSave : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    QString archiveDir; // with "Ljud", "Bilder" and "Övningar"
    QString elsewhere; // a folder outside the archive
    // The settings a save starts from; a test changes them before calling save(), or lets the
    // scripted settings dialog do it.
    ExerciseSettings settings;
    // The media choices a save starts from. They matter most when no placement dialog is shown,
    // because then nothing else sets them.
    SaveOptions options;
    // Holds the answers queued for the questions and, in shown, a log of prompts in the order they
    // came. The tests recognise an entry by how its text starts.
    ScriptedEditorPrompts prompts;

    // Builds the request from the records and runs the save. By default the existing-file question
    // is active and no earlier state of the file is known; tests that act as an editor with a
    // named, opened exercise pass true and, where it matters, a snapshot.
    SaveResult save(const QString &path, const QList<WordRecord> &records, bool skipCheck = false,
                    const FileSnapshot &known = {})
    {
        SaveRequest request;
        request.filnamn = path;
        request.skipExistingCheck = skipCheck;
        request.known = known;
        request.records = records;
        // The flags say whether at least one record has such a field, so they are gathered with |=
        // over all records. A plain assignment would let the last record decide.
        for (const WordRecord &r : records) {
            request.flags.hasClue |= !r.clue.isEmpty();
            request.flags.hasTip |= !r.tip.isEmpty();
            request.flags.hasSound |= !r.soundFile.isEmpty();
            request.flags.hasPicture |= !r.pictureFile.isEmpty();
            // The comparison adds 1 or 0, so a blank record is not counted: "älg", a blank one and
            // "ödla" give 2.
            request.wordCount += !r.word.isEmpty();
        }
        request.archiveDir = archiveDir;
        return saveExerciseWithDialogs(request, settings, options, prompts);
    }

    // Places the exercise inside the archive. The folder "Övningar" is a different one from
    // "Ljud", so a sound beside the exercise and a sound in the archive have different paths.
    QString exercisePath(const QString &name = QStringLiteral("djur.mvx")) const
    {
        return archiveDir + QStringLiteral("Övningar/") + name;
    }

private slots:
    // Qt Test calls this before each test function and again before each data row. If a folder
    // cannot be made, the row fails here and its test body is not run.
    void init()
    {
        // Removes the temporary folder itself along with its contents; mkpath() below creates it
        // again together with the folders inside.
        QDir(home.path()).removeRecursively();
        archiveDir = home.path() + QStringLiteral("/Mirvalden filer/");
        elsewhere = home.path() + QStringLiteral("/Hämtade filer/");
        for (const QString &folder :
             {archiveDir + "Ljud", archiveDir + "Bilder", archiveDir + "Övningar", elsewhere})
            QVERIFY(QDir().mkpath(folder));
        settings = ExerciseSettings::editorDefaults(basefont);
        options = SaveOptions();
        prompts = ScriptedEditorPrompts();
    }

    void savedExerciseIsPractisedByThePlayer()
    {
        writeAll(archiveDir + "Ljud/älg.wav", "ljud");
        // The sound already lies in the archive, so no placement question is expected in the log
        // further down.
        const QList<WordRecord> records = {
            {"älg", "Skogens kung", "Stort", "Börjar på Ä", archiveDir + "Ljud/älg.wav", ""},
            {}, // an inserted word never filled in
            {"ödla", "Liten"},
        };
        // Acts as the teacher changing a value in the settings dialog. The 7 must then turn up in
        // the file the player reads.
        prompts.setSettings = [](ExerciseSettings &s) { s.wordsPerExercise = 7; };
        const SaveResult result = save(exercisePath(), records);
        QVERIFY(result.written);
        // The whole log is compared, so an extra question or a different order also fails the
        // test.
        QCOMPARE(prompts.shown, (QStringList{"settings", "inform: Övningen är sparad!  "}));
        QCOMPARE(prompts.lastSettingsView.exerciseName, QStringLiteral("djur.mvx"));
        // The blank record is dropped, and the others keep their full media paths, ready for the
        // editor to go on with.
        QCOMPARE(result.storeRecords, (QList<WordRecord>{records[0], records[2]}));

        const PlayerExercise player = readPlayerExerciseFile(exercisePath(), basefont);
        QVERIFY(player.readOk);
        QCOMPARE(player.settings.wordsPerExercise, 7);
        QCOMPARE(player.fileWordCount, 2);
        // In the file the sound is the bare name "älg.wav", without the archive folder that
        // storeRecords still has. Record numbers start at 1.
        QCOMPARE(fetchRecordFromFile(exercisePath(), player, 1),
                 std::optional(
                     WordRecord{"älg", "Skogens kung", "Stort", "Börjar på Ä", "älg.wav", ""}));
        QCOMPARE(fetchRecordFromFile(exercisePath(), player, 2)->word, QStringLiteral("ödla"));
    }

    // The speech language goes to a file of its own beside the exercise, so that the exercise
    // file stays as every program reads it; a side file that cannot be written costs the
    // language and a warning, never the exercise.
    void speechLanguageIsKeptBesideTheExercise_data()
    {
        QTest::addColumn<QString>("before"); // the side file before: its text, "" for none
        QTest::addColumn<bool>("folderInTheWay"); // a folder where the side file goes
        QTest::addColumn<QString>("language"); // chosen in the settings dialog
        QTest::addColumn<QByteArray>("sideFile"); // after; empty: none
        QTest::addColumn<QString>("readBack");
        QTest::addRow("German") << "" << false << "de" << QByteArray("Talspråk=de\r\n") << "de";
        QTest::addRow("another language replaces the older")
            << "Talspråk=fr\r\n"
            << false << "en-us" << QByteArray("Talspråk=en-us\r\n") << "en-us";
        // Swedish is what a missing side file means, so nothing has to be written; the row below
        // shows that an older file must then be removed, or it would still say French.
        QTest::addRow("Swedish needs none") << "" << false << "sv" << QByteArray() << "sv";
        QTest::addRow("Swedish removes an older one") << "Talspråk=fr\r\n"
                                                      << false << "sv" << QByteArray() << "sv";
        // The language is lost here: the exercise is saved, but reading back gives "sv" because
        // there is no side file to read.
        QTest::addRow("a folder in the way") << "" << true << "de" << QByteArray() << "sv";
    }

    void speechLanguageIsKeptBesideTheExercise()
    {
        QFETCH(QString, before);
        QFETCH(bool, folderInTheWay);
        QFETCH(QString, language);
        QFETCH(QByteArray, sideFile);
        QFETCH(QString, readBack);
        const QString side = speechLanguageFilePath(exercisePath());
        // The ending is added after the whole name, giving "djur.mvx.uttal", and does not replace
        // ".mvx".
        QCOMPARE(side, exercisePath() + QStringLiteral(".uttal"));
        if (!before.isEmpty())
            writeAll(side, before.toUtf8());
        // A folder at the path of the side file makes it impossible to write a file there.
        if (folderInTheWay)
            QVERIFY(QDir().mkpath(side));
        prompts.chosenSpeechLanguage = language;
        const SaveResult result = save(exercisePath(), {{"zwei", "två"}});
        QVERIFY(result.written);
        // The result carries the language chosen in the dialog even in the row where it could not
        // be stored on disk.
        QCOMPARE(result.speechLanguage, language);
        // This is "sv" also in the rows where an older side file says French.
        QCOMPARE(prompts.lastSpeechLanguage, QStringLiteral("sv"));
        QVERIFY(readPlayerExerciseFile(exercisePath(), basefont).readOk);
        // These two entries are the same in all rows: the exercise counts as saved, and any
        // warning about the language comes after that message.
        QCOMPARE(prompts.shown.mid(0, 2),
                 (QStringList{"settings", "inform: Övningen är sparad!  "}));
        if (folderInTheWay) {
            QCOMPARE(prompts.shown.size(), 3);
            // Only the start is compared, since the reason that follows comes from the system.
            QVERIFY2(prompts.shown.last().startsWith(
                         "warn: Övningens språk för uttal (tyska) kunde inte sparas i filen\r"
                         + QDir::toNativeSeparators(side) + u'\r'),
                     qPrintable(prompts.shown.last()));
            // The obstacle must still be a folder: the save may not clear it away to make room.
            QVERIFY(QFileInfo(side).isDir());
        } else {
            QCOMPARE(prompts.shown.size(), 2);
            // An empty expected content stands for no file at all, not for a file of zero bytes.
            QCOMPARE(QFileInfo::exists(side), !sideFile.isEmpty());
            if (!sideFile.isEmpty())
                QCOMPARE(readAll(side), sideFile);
        }
        QCOMPARE(readSpeechLanguageFile(exercisePath()), readBack);
    }

    // The side file may come from anywhere with the exercise: what is not a language code we
    // write is Swedish.
    void sideFileThatIsNotOursIsSwedish_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("language");
        QTest::addRow("ours") << QByteArray("Talspråk=fi\r\n") << "fi";
        // The final line end may be missing, for instance after editing by hand.
        QTest::addRow("without a line end") << QByteArray("Talspråk=es") << "es";
        QTest::addRow("another key") << QByteArray("Språk=de\r\n") << "sv";
        // Has the right key but characters that do not belong in a language code, so the value is
        // refused as a whole and not trimmed down to "de".
        QTest::addRow("a path") << QByteArray("Talspråk=../../de\r\n") << "sv";
        QTest::addRow("capitals and spaces") << QByteArray("Talspråk=D E\r\n") << "sv";
        QTest::addRow("empty") << QByteArray() << "sv";
        QTest::addRow("far too long") << QByteArray("Talspråk=") + QByteArray(100000, 'a') << "sv";
        // The length 3 is needed because the data starts with a NUL, which would otherwise end the
        // string at once.
        QTest::addRow("binary") << QByteArray("\x00\xFF\xFE", 3) << "sv";
    }

    void sideFileThatIsNotOursIsSwedish()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, language);
        // No exercise file is written: the language is read from the side file alone, and its path
        // is formed from the exercise path.
        writeAll(speechLanguageFilePath(exercisePath()), bytes);
        QCOMPARE(readSpeechLanguageFile(exercisePath()), language);
    }

    void existingFileQuestion_data()
    {
        QTest::addColumn<QList<EditorPrompts::Answer>>("answers");
        QTest::addColumn<QStringList>("files"); // what the save dialog returns
        QTest::addColumn<QString>("written"); // "" when nothing is written
        using A = EditorPrompts::Answer;
        QTest::addRow("Avbryt") << QList<A>{A::Cancel} << QStringList{} << "";
        QTest::addRow("Nej overwrites") << QList<A>{A::No} << QStringList{} << "djur.mvx";
        QTest::addRow("Ja, new name") << QList<A>{A::Yes} << QStringList{"nytt.mvx"} << "nytt.mvx";
        // Choosing the same name again brings the question back, and the second answer, Nej, lets
        // the file be overwritten.
        QTest::addRow("Ja, existing name, then Nej")
            << QList<A>{A::Yes, A::No} << QStringList{"djur.mvx"} << "djur.mvx";
        // An empty name means that the save dialog was cancelled. That does not end the save but
        // returns to the question, where Avbryt ends it.
        QTest::addRow("Ja, dialog cancelled, then Avbryt")
            << QList<A>{A::Yes, A::Cancel} << QStringList{""} << "";
    }

    void existingFileQuestion()
    {
        QFETCH(QList<EditorPrompts::Answer>, answers);
        QFETCH(QStringList, files);
        QFETCH(QString, written);
        writeAll(exercisePath(), "gammal");
        prompts.answers = answers;
        // An empty entry must stay empty, since exercisePath("") would give the path of the folder
        // and no longer mean a cancelled dialog.
        for (const QString &f : files)
            prompts.files << (f.isEmpty() ? f : exercisePath(f));
        const SaveResult result = save(exercisePath(), {{"ko"}});
        QCOMPARE(result.written, !written.isEmpty());
        // One question is expected for each scripted answer, so a question too many or too few is
        // noticed.
        QCOMPARE(prompts.shownStarting("ask: Filen existerar redan. Vill du ändra filnamn?").size(),
                 answers.size());
        if (result.written)
            QCOMPARE(result.fileName, exercisePath(written));
        // Whenever the old name was not the one finally written, the older file must be left
        // untouched.
        if (written != u"djur.mvx")
            QCOMPARE(readAll(exercisePath()), QByteArray("gammal"));
    }

    void namedExerciseIsWrittenWithoutAsking()
    {
        // The file exists just as in the question test above; the true in the call is what keeps
        // the question away.
        writeAll(exercisePath(), "gammal");
        QVERIFY(save(exercisePath(), {{"ko"}}, true).written);
        QVERIFY(prompts.shownStarting("ask:").isEmpty());
    }

    // The file was read (or saved) by this editor, then something happened to it on disk.
    void changedFileQuestion_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<EditorPrompts::ChangedFileAnswer>>("answers");
        QTest::addColumn<QStringList>("files"); // what the save dialog returns
        QTest::addColumn<QString>("written"); // "" when nothing is written
        using A = EditorPrompts::ChangedFileAnswer;
        QTest::addRow("saved by another, Spara ändå")
            << "saved by another" << QList<A>{A::SaveAnyway} << QStringList{} << "djur.mvx";
        QTest::addRow("saved by another, Spara som...")
            << "saved by another" << QList<A>{A::SaveAs} << QStringList{"min.mvx"} << "min.mvx";
        QTest::addRow("saved by another, Spara som... cancelled")
            << "saved by another" << QList<A>{A::SaveAs} << QStringList{""} << "";
        QTest::addRow("saved by another, Avbryt")
            << "saved by another" << QList<A>{A::Cancel} << QStringList{} << "";
        // Neither size nor time gives this change away, so the contents have to be compared.
        QTest::addRow("same size, other words")
            << "same size" << QList<A>{A::Cancel} << QStringList{} << "";
        // The opposite case: the time differs but the contents do not, and a question would be a
        // false alarm.
        QTest::addRow("only touched: no question")
            << "touched" << QList<A>{} << QStringList{} << "djur.mvx";
        // With the file gone there is no other person's work to overwrite, so it is simply written
        // again.
        QTest::addRow("removed: no question")
            << "removed" << QList<A>{} << QStringList{} << "djur.mvx";
        QTest::addRow("unchanged: no question")
            << "none" << QList<A>{} << QStringList{} << "djur.mvx";
    }

    void changedFileQuestion()
    {
        QFETCH(QString, change);
        QFETCH(QList<EditorPrompts::ChangedFileAnswer>, answers);
        QFETCH(QStringList, files);
        QFETCH(QString, written);
        writeAll(exercisePath(), "lärare A:s övning");
        // Must be taken before the change below, as it stands for what the editor saw when it read
        // the file.
        const FileSnapshot known = snapshotOfFile(exercisePath());
        // Without a usable snapshot the rows that expect no question could pass for the wrong
        // reason.
        QVERIFY(known.known());
        QByteArray other = "lärare B:s övning med ett ord till";
        if (change == u"saved by another") {
            writeAll(exercisePath(), other);
        } else if (change == u"same size") {
            // Differs from the first text in one letter, B for A, and so has the same number of
            // bytes.
            other = "lärare B:s övning";
            writeAll(exercisePath(), other);
            QFile file(exercisePath());
            // The time can be set only on an open file. ReadWrite keeps the contents, where
            // WriteOnly alone would empty the file.
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Puts back the time from the snapshot, so that time and size both match the file the
            // editor read.
            QVERIFY(file.setFileTime(QDateTime::fromMSecsSinceEpoch(known.modifiedMs),
                                     QFileDevice::FileModificationTime));
        } else if (change == u"touched") {
            QFile file(exercisePath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            // An hour ahead is far enough for the time to differ even on a file system that stores
            // times coarsely.
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(3600),
                                     QFileDevice::FileModificationTime));
        } else if (change == u"removed") {
            QVERIFY(QFile::remove(exercisePath()));
        }
        prompts.changedFileAnswers = answers;
        for (const QString &f : files)
            prompts.files << (f.isEmpty() ? f : exercisePath(f));

        // The existing-file question is switched off, which leaves the snapshot to decide whether
        // the teacher is asked.
        const SaveResult result = save(exercisePath(), {{"ko"}}, true, known);
        QCOMPARE(result.written, !written.isEmpty());
        QCOMPARE(prompts
                     .shownStarting("changed: Övningen har ändrats av någon annan sedan du "
                                    "öppnade den.\r"
                                    + exercisePath())
                     .size(),
                 answers.size());
        if (result.written)
            QCOMPARE(result.fileName, exercisePath(written));
        // When the teacher was asked and did not save under the old name, the other person's
        // version must still be there in full.
        if (!answers.isEmpty() && written != u"djur.mvx")
            QCOMPARE(readAll(exercisePath()), other);
    }

    // A DOS exercise is not written back in its own format: "djur.Mvd" is saved as "djur.MVX", and
    // the DOS file stays as it was.
    void dosNameGetsTheExerciseExtension()
    {
        writeAll(exercisePath("djur.Mvd"), "dos");
        const SaveResult result = save(exercisePath("djur.Mvd"), {{"ko"}});
        QVERIFY(result.written);
        QCOMPARE(result.fileName, exercisePath("djur.MVX"));
        QCOMPARE(readAll(exercisePath("djur.Mvd")), QByteArray("dos"));
        QVERIFY(QFileInfo::exists(exercisePath("djur.MVX")));
    }

    void abandonedDialogsWriteNothing_data()
    {
        QTest::addColumn<bool>("placeMedia");
        QTest::addColumn<bool>("settingsOk");
        QTest::addRow("media placement cancelled") << false << true;
        QTest::addRow("settings cancelled") << true << false;
    }

    void abandonedDialogsWriteNothing()
    {
        QFETCH(bool, placeMedia);
        QFETCH(bool, settingsOk);
        // The sound lies outside the archive, which is what makes the placement dialog appear so
        // that it can be cancelled.
        writeAll(elsewhere + "ko.wav", "ljud");
        prompts.placeMediaAnswer = placeMedia;
        prompts.settingsAnswer = settingsOk;
        QVERIFY(!save(exercisePath(), {{"ko", {}, {}, {}, elsewhere + "ko.wav"}}).written);
        QVERIFY(!QFileInfo::exists(exercisePath()));
        // This matters most in the second row: placement was accepted there, but copying has to
        // wait until the settings are accepted too, or a cancelled save would leave a stray file.
        QVERIFY(!QFileInfo::exists(archiveDir + "Ljud/ko.wav"));
    }

    void mediaPlacement_data()
    {
        QTest::addColumn<QString>("source"); // "archive" or "elsewhere"
        QTest::addColumn<SaveOptions>("chosen");
        QTest::addColumn<QList<bool>>("answers"); // to the overwrite and delete questions
        QTest::addColumn<bool>("targetExists"); // an older file of that name is in the target
        QTest::addColumn<QString>("stored"); // "archive", "beside" or "source"
        QTest::addColumn<bool>("sourceKept");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("warning");

        // Untouched options send sounds to the archive and delete nothing.
        SaveOptions toArchive;
        SaveOptions beside;
        beside.soundsToArchive = false;
        SaveOptions besideDeleting = beside;
        besideDeleting.deleteOriginalSounds = true;
        SaveOptions toArchiveDeleting;
        toArchiveDeleting.deleteOriginalSounds = true;

        QTest::addRow("already in the archive")
            << "archive" << toArchive << QList<bool>{} << false << "archive" << true << 0 << false;
        QTest::addRow("outside, into the archive") << "elsewhere" << toArchive << QList<bool>{}
                                                   << false << "archive" << true << 0 << false;
        // Asking for deletion has no effect when the sound goes into the archive: the source is
        // kept, and no question is asked.
        QTest::addRow("outside, into the archive, deleting: source stays")
            << "elsewhere" << toArchiveDeleting << QList<bool>{} << false << "archive" << true << 0
            << false;
        QTest::addRow("archive, beside the exercise")
            << "archive" << beside << QList<bool>{} << false << "beside" << true << 0 << false;
        // Deleting a sound from the archive needs a yes, while the row further down shows that a
        // source outside the archive is deleted without a question.
        QTest::addRow("archive, beside, deleting: asked, Ja")
            << "archive" << besideDeleting << QList<bool>{true} << false << "beside" << false << 1
            << false;
        QTest::addRow("archive, beside, deleting: asked, Nej")
            << "archive" << besideDeleting << QList<bool>{false} << false << "beside" << true << 1
            << false;
        QTest::addRow("outside, beside, deleting: not asked")
            << "elsewhere" << besideDeleting << QList<bool>{} << false << "beside" << false << 0
            << false;
        // After a refusal the record goes on pointing at the source, the older file in the archive
        // is kept, and a warning follows.
        QTest::addRow("overwrite refused") << "elsewhere" << toArchive << QList<bool>{false} << true
                                           << "source" << true << 1 << true;
        QTest::addRow("overwrite accepted") << "elsewhere" << toArchive << QList<bool>{true} << true
                                            << "archive" << true << 1 << false;
    }

    void mediaPlacement()
    {
        QFETCH(QString, source);
        QFETCH(SaveOptions, chosen);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, targetExists);
        QFETCH(QString, stored);
        QFETCH(bool, sourceKept);
        QFETCH(int, questions);
        QFETCH(bool, warning);

        const QString archived = archiveDir + "Ljud/ko.wav";
        const QString besideExercise = archiveDir + "Övningar/ko.wav";
        // A source in the archive is the same path as the archive target, so such a sound already
        // lies in place.
        const QString sourcePath = source == u"archive" ? archived : elsewhere + "ko.wav";
        writeAll(sourcePath, "nytt ljud");
        if (targetExists)
            writeAll(archived, "gammalt ljud");
        // Sets the choices in the placement dialog when one is shown. The lambda has its own copy
        // of the row's options.
        prompts.setOptions = [chosen](SaveOptions &o) { o = chosen; };
        prompts.yesNo = answers;
        // Placing beside the exercise from the archive needs the dialog: the media lie in place.
        options = chosen;

        const SaveResult result = save(exercisePath(), {{"ko", {}, {}, {}, sourcePath}});
        QVERIFY(result.written);
        const QString expected = stored == u"archive" ? archived
            : stored == u"beside"                     ? besideExercise
                                                      : sourcePath;
        QCOMPARE(result.storeRecords.first().soundFile, expected);
        // The two texts tell the files apart: a finished copy has the new sound, and a refused one
        // leaves the old sound in the archive.
        if (stored != u"source")
            QCOMPARE(readAll(expected), QByteArray("nytt ljud"));
        else
            QCOMPARE(readAll(archived), QByteArray("gammalt ljud"));
        QCOMPARE(QFileInfo::exists(sourcePath), sourceKept);
        // Two kinds of entries that look alike: "warning:" marks a question with an answer to
        // give, "warn:" a message that is only shown.
        QCOMPARE(prompts.shownStarting("warning:").size(), questions);
        QCOMPARE(prompts.shownStarting("warn: Det kan finnas ljud").size(), warning ? 1 : 0);
        // The dialog comes up only for a source outside the archive.
        QCOMPARE(prompts.shownStarting("place media").size(), source == u"archive" ? 0 : 1);
    }

    void questionForEachFileAnsweredForAll_data()
    {
        using A = EditorPrompts::EachFileAnswer;
        QTest::addColumn<QString>("question"); // "overwrite" or "delete"
        QTest::addColumn<QList<A>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("done"); // per file in word order: J done, N left alone

        QTest::addRow("overwrite: Ja till alla")
            << "overwrite" << QList<A>{A::YesToAll} << 1 << "JJJJ";
        QTest::addRow("overwrite: Nej till alla")
            << "overwrite" << QList<A>{A::NoToAll} << 1 << "NNNN";
        // Two questions for four files: Ja covers the first, Nej till alla the second and the two
        // after it, which gives JNNN.
        QTest::addRow("overwrite: Ja, then Nej till alla")
            << "overwrite" << QList<A>{A::Yes, A::NoToAll} << 2 << "JNNN";
        // The answer for all reaches forward only: the first file keeps its Nej, the second has
        // its own Ja, and the third answer settles the last two.
        QTest::addRow("overwrite: Nej, Ja, then Ja till alla")
            << "overwrite" << QList<A>{A::No, A::Yes, A::YesToAll} << 3 << "NJJJ";
        QTest::addRow("delete: Ja till alla") << "delete" << QList<A>{A::YesToAll} << 1 << "JJJJ";
        QTest::addRow("delete: Nej till alla") << "delete" << QList<A>{A::NoToAll} << 1 << "NNNN";
    }

    // Saving many words whose sounds are already there (spoken words made again) asks its
    // question once when the teacher answers it for all files.
    void questionForEachFileAnsweredForAll()
    {
        using A = EditorPrompts::EachFileAnswer;
        QFETCH(QString, question);
        QFETCH(QList<A>, answers);
        QFETCH(int, questions);
        QFETCH(QString, done);
        const bool overwriting = question == u"overwrite";
        SaveOptions chosen;
        // The delete question needs a sound that leaves the archive with its original to be
        // deleted. For overwriting, the untouched options are enough.
        if (!overwriting) {
            chosen.soundsToArchive = false; // from the archive to beside the exercise
            chosen.deleteOriginalSounds = true;
        }
        const QStringList words{"ko", "häst", "gris", "får"};
        QList<WordRecord> records;
        for (const QString &word : words) {
            const QString source = (overwriting ? elsewhere : archiveDir + "Ljud/") + word + ".wav";
            writeAll(source, "nytt ljud");
            // An older file for every word makes each copy meet an existing one, so the number of
            // questions depends on the answers alone.
            if (overwriting)
                writeAll(archiveDir + "Ljud/" + word + ".wav", "gammalt ljud");
            records.append(WordRecord{word, {}, {}, {}, source});
        }
        prompts.setOptions = [chosen](SaveOptions &o) { o = chosen; };
        prompts.eachFileAnswers = answers;
        // Also set directly because sources in the archive bring up no dialog where setOptions
        // could work.
        options = chosen;

        const SaveResult result = save(exercisePath(), records);
        QVERIFY(result.written);
        QCOMPARE(prompts.shownStarting("warning:").size(), questions);
        // An answer left over would mean that a question was settled too early.
        QVERIFY(prompts.eachFileAnswers.isEmpty());
        for (int i = 0; i < words.size(); ++i) {
            const QString archived = archiveDir + "Ljud/" + words[i] + ".wav";
            const bool yes = done[i] == u'J';
            if (overwriting) {
                QCOMPARE(readAll(archived),
                         yes ? QByteArray("nytt ljud") : QByteArray("gammalt ljud"));
                // An accepted overwrite moves the record to the archive path; a refused one keeps
                // the path the word came with.
                QCOMPARE(result.storeRecords[i].soundFile, yes ? archived : records[i].soundFile);
            } else {
                QCOMPARE(QFileInfo::exists(archived), !yes);
                // The copy beside the exercise is there whether or not the original was deleted,
                // since the answer concerns the original alone.
                QCOMPARE(readAll(archiveDir + "Övningar/" + words[i] + ".wav"),
                         QByteArray("nytt ljud"));
            }
        }
    }

    void missingMedia()
    {
        const QList<WordRecord> records = {
            {"ko", {}, {}, {}, elsewhere + "borta.wav", elsewhere + "borta.jpg"}};
        const SaveResult result = save(exercisePath(), records);
        QVERIFY(result.written);
        // The two kinds differ in what the editor gets back: a missing sound is cleared from the
        // record, while a missing picture keeps its path.
        QCOMPARE(result.storeRecords.first().soundFile, QString());
        QCOMPARE(result.storeRecords.first().pictureFile, elsewhere + "borta.jpg");
        // Neither name is written to the exercise. Five bars separate six fields, and all but the
        // scrambled word are empty.
        QVERIFY(readAll(exercisePath()).endsWith(scrambleWord(u"ko").toLatin1() + "|||||\r\n"));
    }

    void failedCopyKeepsEverything()
    {
        writeAll(exercisePath(), "gammal övning");
        writeAll(elsewhere + "ko.wav", "ljud");
        writeAll(elsewhere + "ko.jpg", "bild");
        // The target exists, so the overwrite question is asked, but a folder cannot be replaced
        // by a file and the copy fails even after a yes.
        QVERIFY(QDir().mkpath(archiveDir + "Ljud/ko.wav")); // a folder where the copy should go
        prompts.yesNo = {true}; // overwrite it
        // Had the save gone through, the picture would be placed beside the exercise and its
        // original deleted; the check at the end shows that a failed sound copy prevents that.
        options.deleteOriginalPictures = true;
        options.picturesToArchive = false;
        const SaveResult result = save(
            exercisePath(), {{"ko", {}, {}, {}, elsewhere + "ko.wav", elsewhere + "ko.jpg"}}, true);
        QVERIFY(!result.written);
        // The full text is compared: the source, then the target with the reason in Swedish and in
        // the system's words, and last that the exercise was not saved.
        QCOMPARE(prompts.shownStarting("warn: Kan inte kopiera filen:\r" + elsewhere + "ko.wav"),
                 QStringList{"warn: Kan inte kopiera filen:\r" + elsewhere + "ko.wav\r" + archiveDir
                             + "Ljud/ko.wav: Det är en mapp och inte en fil "
                               "(Filename refers to a directory)\rÖvningen sparades inte."});
        // Media are copied before the exercise is written, so a failure there must leave the older
        // exercise as it was.
        QCOMPARE(readAll(exercisePath()), QByteArray("gammal övning"));
        QVERIFY(QFileInfo::exists(elsewhere + "ko.jpg"));
    }

    void unwritableExerciseFile()
    {
        // The folders in this path do not exist and are not created by the save, so opening the
        // file for writing fails.
        const QString path = home.path() + "/finns/inte/djur.mvx";
        const SaveResult result = save(path, {{"ko"}});
        QVERIFY(!result.written);
        // A cancelled save is also unwritten; this flag tells that the attempt got as far as the
        // file.
        QVERIFY(result.reachedWriting);
        // A warning, not the information a success shows, and the reason in Swedish.
        QVERIFY(prompts.shownStarting("inform:").isEmpty());
        QCOMPARE(prompts.shownStarting("warn:"),
                 QStringList{"warn: Kan inte spara övningen!\r" + path
                             + "\rFilen eller mappen finns inte (No such file or directory)"});
        QCOMPARE(prompts.beeps, 1);
    }

    void unsavableTextStopsTheSave_data()
    {
        QTest::addColumn<WordRecord>("record");
        QTest::addColumn<QString>("intro");
        QTest::addRow("equals sign in a clue") << WordRecord{"två", "1+1=2"} << "";
        QTest::addRow("control character from a DOS file") << WordRecord{"a\x01"} << "";
        QTest::addRow("line break in the introduction") << WordRecord{"ko"} << "rad\nrad";
    }

    void unsavableTextStopsTheSave()
    {
        QFETCH(WordRecord, record);
        QFETCH(QString, intro);
        // Set here, after init() has put the defaults back; the rows with an empty text leave the
        // record as the only thing to object to.
        settings.intro = intro;
        QVERIFY(!save(exercisePath(), {record}).written);
        QVERIFY(!QFileInfo::exists(exercisePath()));
        QCOMPARE(prompts.shownStarting("warn:").size(), 1);
        // The texts are checked before the settings dialog, so the teacher does not fill it in for
        // a save that cannot succeed.
        QVERIFY(prompts.shownStarting("settings").isEmpty());
    }

    void mediaNameTheFileCannotHold()
    {
        // Neither ł nor ś exists in Latin-1 or Windows-1252. The sound itself is present, so it is
        // the name that stops the save and not a missing file.
        writeAll(elsewhere + "łoś.wav", "ljud");
        QVERIFY(!save(exercisePath(), {{"älg", {}, {}, {}, elsewhere + "łoś.wav"}}).written);
        QCOMPARE(prompts.shownStarting("warn: Filnamnet ”łoś.wav”").size(), 1);
    }
};

// Runs without a window system, as the scripted prompts stand in for the dialogs. The moc output
// is included here because the test class is declared in this source file.
QTEST_GUILESS_MAIN(TestExerciseSave)
#include "tst_exercisesave.moc"
