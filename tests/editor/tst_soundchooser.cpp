// The sound chooser as the teacher uses it: browsing with the shortcut buttons, "Testa", and "Ok"
// that puts the chosen sound into the archive.
#include "freshuser.h"
#include "mediafilebrowser.h"
#include "midifiles.h"
#include "recorderdialog.h"
#include "recordingsound.h"
#include "scriptededitorprompts.h"
#include "soundchooserdialog.h"
#include "soundloop.h"
#include "soundrecorder.h"
#include "testfiles.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

class SoundChooserTest : public QObject
{
    Q_OBJECT

    QTemporaryDir root;
    QString home;
    QString archiveDir;
    QString ownFolder;
    QString workDir;

    ProgramFolders folders() const
    {
        ProgramFolders folders;
        folders.archiveDir = archiveDir;
        folders.workDir = workDir;
        return folders;
    }

    // The names of the files the list shows, in order of name. The list's model is rebuilt
    // while the file model reads a folder, which leaves every plain index into it dangling: they
    // are looked up afresh on every call, so that a wait can call this again and again.
    static QStringList listedNames(const MediaFileBrowser &browser)
    {
        const QAbstractItemModel *files = browser.fileList->model();
        const QModelIndex shown = browser.fileList->rootIndex();
        QStringList names;
        for (int row = 0; row < files->rowCount(shown); ++row)
            names << files->index(row, 0, shown).data().toString();
        names.sort();
        return names;
    }

    // Marks a file in the list as a click would, once the list has read its folder.
    static void mark(SoundChooserDialog &chooser, const QString &path)
    {
        chooser.browser->selectFile(path);
        QTRY_COMPARE(chooser.browser->selectedFile(), path);
    }

private slots:
    void init()
    {
        home = root.filePath(QStringLiteral("hem"));
        workDir = becomeFreshUser(home);
        archiveDir = home + QStringLiteral("/Dokument/Mirvalden filer/");
        ownFolder = home + QStringLiteral("/Inspelningar från skolan");
        for (const QString &folder : {archiveDir + "Ljud", ownFolder})
            QVERIFY(QDir().mkpath(folder));
        writeAll(archiveDir + "Ljud/katt.wav", "archive's cat");
        writeAll(ownFolder + "/katt.wav", "teacher's cat");
        writeAll(ownFolder + "/älg.WAV", "elk");
        writeAll(ownFolder + "/anteckningar.txt", "not a sound");
    }

    void listsSoundsWhateverTheirCase()
    {
        ScriptedEditorPrompts prompts;
        SoundChooserDialog chooser(folders(), prompts, nullptr);
        QVERIFY(chooser.browser->goToFolder(ownFolder));
        QTRY_COMPARE(listedNames(*chooser.browser), (QStringList{"katt.wav", "älg.WAV"}));
    }

    // Every format the programs play is offered, Opus files under their own suffix too.
    void listsEveryFormatThatPlays()
    {
        const QString folder = ownFolder + QStringLiteral("/format");
        QVERIFY(QDir().mkpath(folder));
        const QStringList sounds{"fåglar.flac", "ord.opus", "regn.OGG", "sång.MID", "tal.Mp3",
                                 "ä.wav"};
        for (const QString &name : sounds + QStringList{"bild.png", "text.txt"})
            writeAll(folder + u'/' + name, "x");
        ScriptedEditorPrompts prompts;
        SoundChooserDialog chooser(folders(), prompts, nullptr);
        QVERIFY(chooser.browser->goToFolder(folder));
        QTRY_COMPARE(listedNames(*chooser.browser), sounds);
    }

    void okPlacesTheSound_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("fromArchive");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("expectedChosen"); // "archive" or "source"
        QTest::addColumn<QStringList>("expectedShown");

        QTest::addRow("already in the archive, reached with its button")
            << "katt.wav" << true << QList<bool>{} << "archive" << QStringList{};
        QTest::addRow("a new sound is copied")
            << "älg.WAV" << false << QList<bool>{} << "archive"
            << QStringList{"inform: Filen kopierad till ljudarkivet!"};
        QTest::addRow("a name the archive has, Nej")
            << "katt.wav" << false << QList<bool>{false} << "source"
            << QStringList{"warning: Filen katt.wav Finns redan i ljudarkivet!\r"
                           "Vill du skriva över ljudet?"};
    }

    void okPlacesTheSound()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, fromArchive);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, expectedChosen);
        QFETCH(QStringList, expectedShown);

        ScriptedEditorPrompts prompts;
        prompts.yesNo = answers;
        SoundChooserDialog chooser(folders(), prompts, nullptr);
        chooser.show();
        if (fromArchive)
            QTest::mouseClick(chooser.archiveFolderButton, Qt::LeftButton);
        else
            QVERIFY(chooser.browser->goToFolder(ownFolder));
        const QString source = (fromArchive ? archiveDir + "Ljud" : ownFolder) + u'/' + fileName;
        mark(chooser, source);
        QTest::mouseClick(chooser.okButton, Qt::LeftButton);

        QVERIFY(!chooser.isVisible());
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(prompts.shown, expectedShown);
        QCOMPARE(chooser.chosenFile(),
                 expectedChosen == "archive" ? archiveDir + "Ljud/" + fileName : source);
        QVERIFY(QFileInfo::exists(archiveDir + "Ljud/" + fileName));
    }

    void okWithNothingMarkedKeepsTheChooserOpen()
    {
        ScriptedEditorPrompts prompts;
        SoundChooserDialog chooser(folders(), prompts, nullptr);
        chooser.show();
        QVERIFY(chooser.browser->goToFolder(ownFolder));
        QTest::mouseClick(chooser.okButton, Qt::LeftButton);
        QVERIFY(chooser.isVisible());
        QVERIFY(prompts.shown.isEmpty());

        QTest::mouseClick(chooser.cancelButton, Qt::LeftButton);
        QCOMPARE(chooser.result(), int(QDialog::Rejected));
        QCOMPARE(chooser.chosenFile(), QString());
    }

    // The third button goes back to the last folder the teacher went to himself; the archive and
    // the music folder never become that folder, whichever way they were reached.
    void lastFolderOfOnesOwn()
    {
        ScriptedEditorPrompts prompts;
        SoundChooserDialog chooser(folders(), prompts, nullptr);
        chooser.show();
        QCOMPARE(chooser.lastOwnFolder(), archiveDir + "Ljud"); // before any folder of one's own

        QVERIFY(chooser.browser->goToFolder(ownFolder));
        QTest::mouseClick(chooser.archiveFolderButton, Qt::LeftButton);
        QCOMPARE(chooser.browser->currentFolder(), archiveDir + "Ljud");
        QCOMPARE(chooser.browser->placeBox->currentText(),
                 QStringLiteral("Ljudarkivet i Mirvalden"));
        QTest::mouseClick(chooser.userFolderButton, Qt::LeftButton);
        QCOMPARE(chooser.browser->currentFolder(), chooser.userFolder());
        QVERIFY(chooser.browser->goToFolder(archiveDir + "Ljud/../Ljud/"));

        QTest::mouseClick(chooser.ownFolderButton, Qt::LeftButton);
        QCOMPARE(chooser.browser->currentFolder(), ownFolder);
        // The list of places names the closest one, the tree starts from the home folder and
        // shows where the list is.
        QCOMPARE(chooser.browser->placeBox->currentText(), QStringLiteral("Hem"));
        auto *tree = chooser.browser->folderTree;
        QCOMPARE(tree->rootIndex().data().toString(), QStringLiteral("hem"));
        QCOMPARE(tree->currentIndex().data().toString(),
                 QStringLiteral("Inspelningar från skolan"));

        // Browsing in the tree: a click on a folder shows its files, and the tree keeps its root.
        QModelIndex documents;
        for (int row = 0; row < tree->model()->rowCount(tree->rootIndex()); ++row) {
            const QModelIndex folder = tree->model()->index(row, 0, tree->rootIndex());
            if (folder.data().toString() == QStringLiteral("Dokument"))
                documents = folder;
        }
        QVERIFY(documents.isValid());
        tree->setCurrentIndex(documents);
        QCOMPARE(chooser.browser->currentFolder(), home + "/Dokument");
        QCOMPARE(chooser.lastOwnFolder(), home + "/Dokument");
        QCOMPARE(tree->rootIndex().data().toString(), QStringLiteral("hem"));
    }

    // Wherever the teacher goes, by the list of places or the shortcut buttons, the tree marks
    // the folder whose files the list shows (the top of the tree marks nothing), and the list
    // shows files only, never a folder the chooser passed through before.
    void treeAndListAgreeAfterEveryMove_data()
    {
        QTest::addColumn<QStringList>("moves");
        QTest::addRow("Min musik, then Hem") << QStringList{"place:Min musik", "place:Hem"};
        QTest::addRow("Hem as one's own folder, back with Senaste egna")
            << QStringList{"place:Hem", "button:archive", "button:own"};
        QTest::addRow("a folder of one's own, back with Senaste egna")
            << QStringList{"folder:own", "button:user", "button:archive", "button:own"};
        QTest::addRow("into Min musik from a deeper folder and out to Hem")
            << QStringList{"folder:own", "button:user", "place:Hem", "button:user"};
    }

    void treeAndListAgreeAfterEveryMove()
    {
        QFETCH(QStringList, moves);
        const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
        QVERIFY(QDir().mkpath(music));
        writeAll(music + "/sång.wav", "song");
        writeAll(home + "/hej.wav", "hello");
        ScriptedEditorPrompts prompts;
        SoundChooserDialog chooser(folders(), prompts, nullptr);
        chooser.show();
        MediaFileBrowser &browser = *chooser.browser;
        const auto *folderModel = qobject_cast<const QFileSystemModel *>(
            browser.folderTree->model());
        QVERIFY(folderModel);

        for (const QString &move : moves) {
            const QString where = move.section(u':', 1);
            if (move.startsWith("place:")) {
                const int index = browser.placeBox->findText(where);
                QVERIFY2(index >= 0, qPrintable(where));
                browser.placeBox->setCurrentIndex(index);
                emit browser.placeBox->activated(index);
            } else if (move.startsWith("folder:")) {
                QVERIFY(browser.goToFolder(ownFolder));
            } else {
                QPushButton *button = where == "user" ? chooser.userFolderButton
                    : where == "archive"               ? chooser.archiveFolderButton
                                                       : chooser.ownFolderButton;
                QTest::mouseClick(button, Qt::LeftButton);
            }
            const QString listed = browser.currentFolder();

            const QModelIndex treeCurrent = browser.folderTree->currentIndex();
            const bool marked = treeCurrent.isValid()
                && browser.folderTree->selectionModel()->isSelected(treeCurrent);
            const QString treeFolder =
                folderModel->filePath(marked ? treeCurrent : browser.folderTree->rootIndex());
            QVERIFY2(treeFolder == listed, qPrintable(move + ": " + treeFolder + " / " + listed));

            // The list has read its folder once the file every folder here holds is in it.
            const QString expectedFile = listed == home ? QStringLiteral("hej.wav")
                : listed == music                        ? QStringLiteral("sång.wav")
                                                         : QStringLiteral("katt.wav");
            QTRY_VERIFY2(listedNames(browser).contains(expectedFile), qPrintable(move));
            for (const QString &name : listedNames(browser))
                QVERIFY2(QFileInfo(listed + u'/' + name).isFile(), qPrintable(move + ": " + name));
        }
    }

    void testPlaysAndStops()
    {
        ScriptedEditorPrompts prompts;
        RecordingSound sound;
        SoundChooserDialog chooser(folders(), prompts, nullptr);
        chooser.setSoundPort(&sound);
        chooser.show();
        QVERIFY(chooser.browser->goToFolder(ownFolder));

        QTest::mouseClick(chooser.testButton, Qt::LeftButton); // nothing marked
        QCOMPARE(prompts.beeps, 1);
        QVERIFY(sound.played.isEmpty());

        mark(chooser, ownFolder + "/älg.WAV");
        QTest::mouseClick(chooser.testButton, Qt::LeftButton);
        QCOMPARE(sound.played, QStringList{"word: älg.WAV"});
        QCOMPARE(chooser.testButton->text(), QStringLiteral("Stop"));
        QTest::mouseClick(chooser.testButton, Qt::LeftButton);
        QVERIFY(!sound.wordPlaying);
        QCOMPARE(chooser.testButton->text(), QStringLiteral("Testa"));

        // A sound that plays to its end gives the caption back by itself.
        QTest::mouseClick(chooser.testButton, Qt::LeftButton);
        QCOMPARE(chooser.testButton->text(), QStringLiteral("Stop"));
        sound.wordPlaying = false;
        QTRY_COMPARE(chooser.testButton->text(), QStringLiteral("Testa"));
        QCOMPARE(prompts.beeps, 1);

        // Closing the chooser silences a test.
        QTest::mouseClick(chooser.testButton, Qt::LeftButton);
        QVERIFY(sound.wordPlaying);
        QTest::mouseClick(chooser.cancelButton, Qt::LeftButton);
        QVERIFY(!sound.wordPlaying);
        QCOMPARE(chooser.testButton->text(), QStringLiteral("Testa"));
    }

    void aSoundTheComputerCannotPlayIsTold()
    {
        ScriptedEditorPrompts prompts;
        RecordingSound sound;
        sound.unplayable = {QStringLiteral("katt.wav")};
        SoundChooserDialog chooser(folders(), prompts, nullptr);
        chooser.setSoundPort(&sound);
        chooser.show();
        QVERIFY(chooser.browser->goToFolder(ownFolder));
        mark(chooser, ownFolder + "/katt.wav");

        QTest::mouseClick(chooser.testButton, Qt::LeftButton);
        QCOMPARE(prompts.beeps, 1);
        QCOMPARE(chooser.testButton->text(), QStringLiteral("Testa"));
        QVERIFY(chooser.testHint->text().startsWith("Ljudet kan inte spelas upp"));

        mark(chooser, ownFolder + "/älg.WAV");
        QCOMPARE(chooser.testHint->text(), QString()); // the hint was about the other file
    }

    // Without a sound output "Testa" beeps and says so, instead of "Stop" for a sound nobody
    // hears or blaming the file; with an output it plays again.
    void testSaysWhenTheComputerHasNoSoundOutput()
    {
        ScriptedEditorPrompts prompts;
        RecordingSound sound;
        sound.output = false;
        SoundChooserDialog chooser(folders(), prompts, nullptr);
        chooser.setSoundPort(&sound);
        chooser.show();
        QVERIFY(chooser.browser->goToFolder(ownFolder));
        mark(chooser, ownFolder + "/älg.WAV");

        QTest::mouseClick(chooser.testButton, Qt::LeftButton);
        QCOMPARE(prompts.beeps, 1);
        QCOMPARE(chooser.testButton->text(), QStringLiteral("Testa"));
        QCOMPARE(chooser.testHint->text(),
                 QStringLiteral("Datorn har ingen ljudutgång: inga ljud kan spelas upp. Anslut "
                                "högtalare eller hörlurar."));
        QVERIFY(chooser.testHint->isVisible());
        QVERIFY(sound.played.isEmpty());
        QVERIFY(prompts.shown.isEmpty());

        sound.output = true;
        QTest::mouseClick(chooser.testButton, Qt::LeftButton);
        QCOMPARE(sound.played, QStringList{"word: älg.WAV"});
        QCOMPARE(chooser.testButton->text(), QStringLiteral("Stop"));
        QCOMPARE(chooser.testHint->text(), QString());
        QCOMPARE(prompts.beeps, 1);
    }

    void testPlaysOtherFormats_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<double>("frequency");
        QTest::addRow("MP3") << QStringLiteral("ton.mp3") << 660.0;
        QTest::addRow("MIDI, a flute's A") << QStringLiteral("ton.mid") << 440.0;
    }

    // "Testa" through the chooser's own sound output, heard back through the loop of
    // scripts/test; the caption comes back by itself when the sound has ended.
    void testPlaysOtherFormats()
    {
        MIRV_REQUIRE_SOUND_LOOP();
        QFETCH(QString, fileName);
        QFETCH(double, frequency);
        using namespace soundloop;
        const QString path = ownFolder + u'/' + fileName;
        if (fileName.endsWith(QStringLiteral(".mp3")))
            QVERIFY(QFile::copy(QStringLiteral(MIRV_TEST_DATA "/ton-660.mp3"), path));
        else
            writeAll(path, makeMidiNote(69, 1000));
        ScriptedEditorPrompts prompts;
        SoundChooserDialog chooser(folders(), prompts, nullptr);
        chooser.show();
        QVERIFY(chooser.browser->goToFolder(ownFolder));
        mark(chooser, path);
        Recorder recorder;
        QTRY_VERIFY(!recorder.samples.isEmpty());

        QTest::mouseClick(chooser.testButton, Qt::LeftButton);
        QCOMPARE(chooser.testButton->text(), QStringLiteral("Stop"));
        QTRY_VERIFY_WITH_TIMEOUT(heardMs(recorder.samples, {frequency}) >= 300, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(chooser.testButton->text(), QStringLiteral("Testa"), 10000);
        QCOMPARE(chooser.testHint->text(), QString());
        QCOMPARE(prompts.beeps, 0);
    }

    void testTellsADamagedFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray junk = QByteArray::fromHex("00d3a17f99e1c4").repeated(300);
        // A tag of 256 bytes (its size in the 7-bit bytes of ID3), and junk where frames belong.
        QTest::addRow("MP3, a tag and then junk")
            << QStringLiteral("trasig.mp3") << QByteArray::fromHex("49443303000000000200") + junk;
        QTest::addRow("MP3, a frame header and then junk")
            << QStringLiteral("trasig.mp3") << QByteArray::fromHex("fffb9064") + junk;
        QTest::addRow("MIDI header and then junk")
            << QStringLiteral("trasig.mid") << QByteArray("MThd") + junk;
        QTest::addRow("Ogg header and then junk")
            << QStringLiteral("trasig.ogg") << QByteArray("OggS") + junk;
    }

    // A file that starts like a sound and is none: "Testa" gives its caption back within
    // moments, with a beep and the hint, instead of playing noise or waiting for ever.
    void testTellsADamagedFile()
    {
        MIRV_REQUIRE_SOUND_LOOP();
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        const QString path = ownFolder + u'/' + fileName;
        writeAll(path, bytes);
        ScriptedEditorPrompts prompts;
        SoundChooserDialog chooser(folders(), prompts, nullptr);
        chooser.show();
        QVERIFY(chooser.browser->goToFolder(ownFolder));
        mark(chooser, path);

        QTest::mouseClick(chooser.testButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(chooser.testButton->text(), QStringLiteral("Testa"), 3000);
        QCOMPARE(chooser.testHint->text(),
                 QStringLiteral("Ljudet kan inte spelas upp på den här datorn. Filen är skadad "
                                "eller har ett format som datorn saknar avkodare för."));
        QCOMPARE(prompts.beeps, 1);
    }

    // Leaving the recorder without saving: the chooser shows the sound archive and the word's
    // sound becomes nothing rather than the file marked before.
    void recorderClosedWithoutSaving()
    {
        ScriptedEditorPrompts prompts;
        SoundChooserDialog chooser(folders(), prompts, nullptr);
        chooser.show();
        QVERIFY(chooser.browser->goToFolder(ownFolder));
        mark(chooser, ownFolder + "/älg.WAV");

        QTimer::singleShot(0, chooser.recorder, [&] {
            QTRY_VERIFY(chooser.recorder->isVisible());
            QTest::mouseClick(chooser.recorder->cancelButton, Qt::LeftButton);
        });
        QTest::mouseClick(chooser.recordButton, Qt::LeftButton);

        QCOMPARE(chooser.browser->currentFolder(), archiveDir + "Ljud");
        QCOMPARE(chooser.chosenFile(), QString());
        QVERIFY(chooser.isVisible());
    }

    // A sound recorded and saved from the chooser is the word's new sound, marked in the list.
    void aNewRecordingIsChosen()
    {
        MIRV_REQUIRE_SOUND_LOOP();
        ScriptedEditorPrompts prompts;
        SoundChooserDialog chooser(folders(), prompts, nullptr);
        chooser.show();
        const QString saved = archiveDir + "Ljud/ny inspelning å ä ö.wav";
        chooser.recorder->chooseSaveFile = [&](const QString &, const QString &) { return saved; };
        QTimer::singleShot(0, chooser.recorder, [&] {
            RecorderDialog &recorder = *chooser.recorder;
            QTRY_VERIFY(recorder.isVisible());
            QTest::mouseClick(recorder.recordButton, Qt::LeftButton);
            QTRY_VERIFY(recorder.recorder->hasRecording());
            QTest::mouseClick(recorder.stopButton, Qt::LeftButton);
            QTest::mouseClick(recorder.saveButton, Qt::LeftButton);
        });
        QTest::mouseClick(chooser.recordButton, Qt::LeftButton);

        QVERIFY(QFileInfo(saved).size() > 44); // a WAV header and some sound
        QCOMPARE(chooser.chosenFile(), saved);
        QTRY_COMPARE(chooser.browser->selectedFile(), saved);
        QTest::mouseClick(chooser.okButton, Qt::LeftButton);
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.chosenFile(), saved);
        QVERIFY(prompts.shown.isEmpty());
    }
};

QTEST_MAIN(SoundChooserTest)
#include "tst_soundchooser.moc"
