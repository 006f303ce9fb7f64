// Spoken words: speech made by espeak-ng with the Swedish voice, saved as WAV files named after
// their words and read back with the program's own decoder; the run over all words without a
// sound; and what the teacher is told when the synthesiser or its Swedish voice is missing.
#include "decodedsound.h"
#include "speechlanguages.h"
#include "speechsynthesis.h"
#include "spokenwordfiles.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const QString swedish = QStringLiteral("sv");

// Set for a copy of this program that only says what it finds of the synthesiser.
constexpr char reportOnlyVariable[] = "MIRV_SPEECH_REPORT_ONLY";

struct HeardSound
{
    qint64 milliseconds = 0;
    int peak = 0;
    int channels = 0;
};

HeardSound hear(const QString &path)
{
    const PcmSound sound = decodeSoundFile(path);
    HeardSound heard{sound.durationMs(), 0, sound.channels};
    const auto *samples = reinterpret_cast<const qint16 *>(sound.samples.constData());
    for (qsizetype i = 0; i < sound.samples.size() / 2; ++i)
        heard.peak = std::max(heard.peak, std::abs(int(samples[i])));
    return heard;
}

WordRecord word(const QString &text, const QString &sound = {})
{
    return WordRecord{text, {}, {}, {}, sound, {}};
}

// A folder that looks like source but lacks the paths in left: the rest are links to the
// originals, so nothing of the large data is copied.
bool linkWithout(const QString &source, const QString &target, const QStringList &left,
                 const QString &below = {})
{
    if (!QDir().mkpath(target))
        return false;
    for (const QFileInfo &entry :
         QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString relative = below + entry.fileName();
        const QString copy = target + u'/' + entry.fileName();
        if (left.contains(relative))
            continue;
        const bool holdsLeftOut = std::any_of(left.begin(), left.end(), [&](const QString &path) {
            return path.startsWith(relative + u'/');
        });
        const bool made = holdsLeftOut ? linkWithout(entry.filePath(), copy, left, relative + u'/')
                                       : QFile::link(entry.filePath(), copy);
        if (!made)
            return false;
    }
    return true;
}

} // namespace

class TestSpeechSynthesis : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    QString soundFolder() const { return folder.filePath(QStringLiteral("Ljud")); }

private slots:
    void init()
    {
        QVERIFY(folder.isValid());
        QDir(soundFolder()).removeRecursively();
        QVERIFY(QDir().mkpath(soundFolder()));
    }

    void synthesiserIsAvailable() { QCOMPARE(speechUnavailableReason(), QString()); }

    // The file decodes to speech of a length a spoken word has: not silence, not cut off, not
    // run on.
    void spokenWordIsSavedAsAWav_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("shortestMs");
        QTest::addColumn<int>("longestMs");
        QTest::addRow("björn") << "björn" << 250 << 1500;
        QTest::addRow("sjuksköterska") << "sjuksköterska" << 600 << 3000;
    }

    void spokenWordIsSavedAsAWav()
    {
        QFETCH(QString, word);
        QFETCH(int, shortestMs);
        QFETCH(int, longestMs);
        const QString path = soundFolder() + u'/' + spokenWordFileName(word);
        const SpeechSave saved = saveSpokenWord(word, path, swedish);
        QCOMPARE(saved.failure, QString());
        QCOMPARE(saved.outcome, SpeechOutcome::Saved);
        QCOMPARE(QFileInfo(path).fileName(), word + QStringLiteral(".wav"));
        const HeardSound heard = hear(path);
        QCOMPARE(heard.channels, 1);
        QVERIFY2(heard.milliseconds >= shortestMs && heard.milliseconds <= longestMs,
                 qPrintable(QString::number(heard.milliseconds)));
        QVERIFY2(heard.peak > 8000, qPrintable(QString::number(heard.peak)));
        // Nothing is left of the temporary file the WAV was written through.
        QCOMPARE(QDir(soundFolder()).entryList(QDir::Files),
                 QStringList{QFileInfo(path).fileName()});
    }

    void longerWordIsSpokenLonger()
    {
        const QString shorter = soundFolder() + QStringLiteral("/björn.wav");
        const QString longer = soundFolder() + QStringLiteral("/sjuksköterska.wav");
        QCOMPARE(saveSpokenWord(QStringLiteral("björn"), shorter, swedish).failure, QString());
        QCOMPARE(saveSpokenWord(QStringLiteral("sjuksköterska"), longer, swedish).failure,
                 QString());
        const qint64 shortMs = hear(shorter).milliseconds;
        const qint64 longMs = hear(longer).milliseconds;
        QVERIFY2(longMs * 10 >= shortMs * 15,
                 qPrintable(QStringLiteral("%1 ms against %2 ms").arg(longMs).arg(shortMs)));
    }

    void textWithoutSpeechIsNotSaved()
    {
        const QString path = soundFolder() + QStringLiteral("/tyst.wav");
        const SpeechSave saved = saveSpokenWord(QStringLiteral("?!"), path, swedish);
        QCOMPARE(saved.outcome, SpeechOutcome::NotSpoken);
        QCOMPARE(saved.failure, QStringLiteral("\"?!\" ger inget uttal som hörs."));
        QVERIFY(!QFileInfo::exists(path));
    }

    void failedSaveIsTold()
    {
        const QString inMissingFolder = folder.filePath(QStringLiteral("saknas/björn.wav"));
        const SpeechSave saved = saveSpokenWord(QStringLiteral("björn"), inMissingFolder, swedish);
        QCOMPARE(saved.outcome, SpeechOutcome::NotSaved);
        QVERIFY2(saved.failure.startsWith(QStringLiteral("Uttalet kunde inte sparas som ")
                                          + inMissingFolder + QStringLiteral(".\n")),
                 qPrintable(saved.failure));
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("fileName");
        QTest::addRow("Swedish letters") << "Blåbärsöl"
                                         << "Blåbärsöl.wav";
        QTest::addRow("spaces inside kept, outside dropped") << " god morgon "
                                                             << "god morgon.wav";
        QTest::addRow("separators and wildcards") << "a/b\\c:d*e?f"
                                                  << "a_b_c_d_e_f.wav";
        QTest::addRow("quotes, angle brackets, bar") << "\"<x>|"
                                                     << "__x__.wav";
        QTest::addRow("control character") << "a\tb"
                                           << "a_b.wav";
        QTest::addRow("outside the code page") << "łoś"
                                               << "_o_.wav";
        QTest::addRow("leading dot would hide it") << ".ord"
                                                   << "_ord.wav";
        QTest::addRow("trailing dots dropped") << "osv..."
                                               << "osv.wav";
        QTest::addRow("nothing left") << "  "
                                      << "uttal.wav";
        QTest::addRow("Windows device name") << "con"
                                             << "con_.wav";
        QTest::addRow("numbered Windows device") << "LPT1"
                                                 << "LPT1_.wav";
        QTest::addRow("device name as part of a word") << "console"
                                                       << "console.wav";
        // Windows keeps the device names also with any suffix, and takes the superscript
        // digits of its code page for digits.
        QTest::addRow("device name with a suffix") << "aux.txt"
                                                   << "aux_.txt.wav";
        QTest::addRow("device name in capitals with a suffix") << "CON.txt"
                                                               << "CON_.txt.wav";
        QTest::addRow("device name with two suffixes") << "nul.tar.gz"
                                                       << "nul_.tar.gz.wav";
        QTest::addRow("device name, spaces, suffix") << "prn  .doc"
                                                     << "prn_  .doc.wav";
        QTest::addRow("serial port with a superscript digit") << "COM¹"
                                                              << "COM¹_.wav";
        QTest::addRow("printer port with a superscript digit and a suffix") << "lpt³.x"
                                                                            << "lpt³_.x.wav";
        QTest::addRow("device name after a dot is no device") << "x.con"
                                                              << "x.con.wav";
        QTest::addRow("superscript four is no port") << "COM⁴"
                                                     << "COM_.wav";
        QTest::addRow("very long word") << QString(120, u'ö') << QString(80, u'ö') + ".wav";
    }

    void fileNames()
    {
        QFETCH(QString, word);
        QFETCH(QString, fileName);
        QCOMPARE(spokenWordFileName(word), fileName);
    }

    void planTakesTheWordsWithoutSound()
    {
        writeAll(soundFolder() + QStringLiteral("/älg.wav"), "RIFF");
        const QList<WordRecord> records = {
            word(QStringLiteral("björn")),
            word(QString()), // an empty record: no word to speak
            word(QStringLiteral("uggla"), QStringLiteral("/ljud/hoo.wav")),
            word(QStringLiteral("älg")),
            word(QStringLiteral("björn")),
            word(QStringLiteral("Björn")),
            word(QStringLiteral("a?b")),
            word(QStringLiteral("a*b")),
        };
        const QList<SpeechTask> tasks = planSpeechForWordsWithoutSound(records, soundFolder());
        QStringList planned;
        for (const SpeechTask &task : tasks) {
            planned << QStringLiteral("%1 %2 %3%4")
                           .arg(task.index)
                           .arg(task.word, QFileInfo(task.file).fileName(),
                                task.fileExists ? QStringLiteral(" exists") : QString());
            QCOMPARE(QFileInfo(task.file).absolutePath(), soundFolder());
        }
        QCOMPARE(planned,
                 (QStringList{"0 björn björn.wav", "3 älg älg.wav exists", "4 björn björn.wav",
                              "5 Björn Björn-2.wav", "6 a?b a_b.wav", "7 a*b a_b-2.wav"}));
    }

    // On a FAT stick or a Windows share, "Björn.wav" and "björn.wav" are one file: a word
    // whose name differs from an existing file only in letter case gets that file, so that
    // the question about an existing file is asked and no second name is made.
    void existingFileInAnotherCaseIsTheSameFile()
    {
        writeAll(soundFolder() + QStringLiteral("/björn.wav"), "RIFF");
        writeAll(soundFolder() + QStringLiteral("/ÄLG.WAV"), "RIFF");
        const QList<SpeechTask> tasks = planSpeechForWordsWithoutSound(
            {word(QStringLiteral("Björn")), word(QStringLiteral("älg")),
             word(QStringLiteral("ko"))},
            soundFolder());
        QStringList planned;
        for (const SpeechTask &task : tasks) {
            planned << QStringLiteral("%1 %2%3").arg(task.word, QFileInfo(task.file).fileName(),
                                                     task.fileExists ? QStringLiteral(" exists")
                                                                     : QString());
        }
        QCOMPARE(planned,
                 (QStringList{"Björn björn.wav exists", "älg ÄLG.WAV exists", "ko ko.wav"}));
        QCOMPARE(QDir(soundFolder()).entryList(QDir::Files).size(), 2);
        QCOMPARE(speechFileFor(QStringLiteral("BJÖRN"), soundFolder()),
                 soundFolder() + QStringLiteral("/björn.wav"));
        QCOMPARE(speechFileFor(QStringLiteral("ko"), soundFolder()),
                 soundFolder() + QStringLiteral("/ko.wav"));
    }

    // The voices are offered by their Swedish names, Swedish first.
    void languagesAreNamedInSwedish()
    {
        const QList<SpeechLanguage> installed = installedSpeechLanguages();
        QVERIFY(installed.size() > 20);
        QCOMPARE(installed.first(), (SpeechLanguage{"sv", "svenska"}));
        QStringList names;
        for (const SpeechLanguage &language : installed)
            names << language.name;
        for (const char *name :
             {"engelska", "tyska", "franska", "finska", "spanska", "amerikansk engelska"})
            QVERIFY2(names.contains(QString::fromUtf8(name)), name);
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
        QCOMPARE(swedishLanguageName(QStringLiteral("de")), QStringLiteral("tyska"));
        QCOMPARE(swedishLanguageName(QStringLiteral("en-gb-x-rp")),
                 QStringLiteral("engelska (en-gb-x-rp)"));
    }

    void wordListLanguageFindsItsVoice_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::addRow("a voice's own code") << "de"
                                            << ""
                                            << "de";
        QTest::addRow("with a country, as Parley writes it") << "de_DE"
                                                             << ""
                                                             << "de";
        QTest::addRow("a language spoken by a regional voice") << "en"
                                                               << ""
                                                               << "en-gb";
        QTest::addRow("a regional voice of its own") << "en_US"
                                                     << ""
                                                     << "en-us";
        QTest::addRow("capitals") << "FI"
                                  << ""
                                  << "fi";
        QTest::addRow("only a Swedish name") << ""
                                             << "Tyska"
                                             << "de";
        QTest::addRow("only an English name") << ""
                                              << "Spanish"
                                              << "es";
        QTest::addRow("a locale no voice speaks") << "tlh"
                                                  << ""
                                                  << "";
        QTest::addRow("nothing named") << ""
                                       << ""
                                       << "";
        QTest::addRow("a name that is no language") << ""
                                                    << "Glosor vecka 3"
                                                    << "";
    }

    void wordListLanguageFindsItsVoice()
    {
        QFETCH(QString, locale);
        QFETCH(QString, name);
        QFETCH(QString, language);
        QCOMPARE(speechLanguageFor(locale, name), language);
    }

    // "zwei" read with Swedish rules is "sv'e:i:": the exercise's language decides the voice,
    // word by word, and going back to Swedish gives the Swedish speech again.
    void wordIsSpokenInTheExercisesLanguage()
    {
        const Speech swedish = speak(QStringLiteral("zwei"), QStringLiteral("sv"));
        const Speech german = speak(QStringLiteral("zwei"), QStringLiteral("de"));
        QVERIFY2(swedish.ok(), qPrintable(swedish.failure));
        QVERIFY2(german.ok(), qPrintable(german.failure));
        QCOMPARE(phonemesOf(QStringLiteral("zwei"), QStringLiteral("de")),
                 QStringLiteral("tsv'aI"));
        QCOMPARE(phonemesOf(QStringLiteral("zwei"), QStringLiteral("sv")),
                 QStringLiteral("sv'e:i:"));
        QCOMPARE(phonemesOf(QStringLiteral("zwei"), QStringLiteral("de")),
                 QStringLiteral("tsv'aI"));
        QCOMPARE(speechUnavailableReason(QStringLiteral("de")), QString());
    }

    // The run speaks every word in the language it is given: a language without a voice makes
    // none of them, where Swedish would.
    void runSpeaksInItsLanguage()
    {
        const QList<SpeechTask> tasks = planSpeechForWordsWithoutSound(
            {word(QStringLiteral("zwei")), word(QStringLiteral("drei"))}, soundFolder());
        const SpeechRun none =
            makeSpeechFiles(tasks, ExistingSpeechFiles::Replace, QStringLiteral("tlh"),
                            [](int, int) { return true; });
        QCOMPARE(none.made, 0);
        QCOMPARE(none.unspoken, (QStringList{"zwei", "drei"}));
        QVERIFY(!QFileInfo::exists(tasks.first().file));
        const SpeechRun german =
            makeSpeechFiles(tasks, ExistingSpeechFiles::Replace, QStringLiteral("de"),
                            [](int, int) { return true; });
        QCOMPARE(german.made, 2);
        QVERIFY(hear(tasks.first().file).peak > 8000);
    }

    void languageWithoutAVoiceIsTold()
    {
        const QString told = QStringLiteral("Uttal kan inte skapas: talsyntesen espeak-ng har "
                                            "ingen röst för tlh.\nVälj ett annat språk för "
                                            "uttal i övningens inställningar.");
        QCOMPARE(speechUnavailableReason(QStringLiteral("tlh")), told);
        const Speech speech = speak(QStringLiteral("Qapla'"), QStringLiteral("tlh"));
        QCOMPARE(speech.failure, told);
        QVERIFY(speech.sound.samples.isEmpty());
        // The Swedish voice is still there for the next word.
        QVERIFY(speakSwedish(QStringLiteral("björn")).ok());
    }

    // A run that is stopped keeps the words done so far; the rest have no file.
    void runStopsWhereAsked_data()
    {
        QTest::addColumn<int>("stopAfter"); // 0: never
        QTest::addColumn<int>("done");
        QTest::addColumn<bool>("cancelled");
        QTest::addRow("runs to the end") << 0 << 3 << false;
        QTest::addRow("stopped after the first word") << 1 << 1 << true;
        QTest::addRow("stopped after the last word") << 3 << 3 << false;
    }

    void runStopsWhereAsked()
    {
        QFETCH(int, stopAfter);
        QFETCH(int, done);
        QFETCH(bool, cancelled);
        const QStringList words = {QStringLiteral("hus"), QStringLiteral("båt"),
                                   QStringLiteral("äpple")};
        QList<WordRecord> records;
        for (const QString &w : words)
            records << word(w);
        const QList<SpeechTask> tasks = planSpeechForWordsWithoutSound(records, soundFolder());
        QList<int> asked;
        const SpeechRun run = makeSpeechFiles(tasks, ExistingSpeechFiles::Replace, swedish,
                                              [&](int count, int total) {
                                                  asked << count;
                                                  return count != stopAfter && total == 3;
                                              });
        QCOMPARE(run.cancelled, cancelled);
        QCOMPARE(run.made, done);
        QCOMPARE(run.soundFiles.size(), done);
        QCOMPARE(asked.size(), done);
        for (int i = 0; i < 3; ++i) {
            const QString file = soundFolder() + u'/' + words[i] + QStringLiteral(".wav");
            QCOMPARE(QFileInfo::exists(file), i < done);
            if (i < done) {
                QCOMPARE(run.soundFiles[i], std::make_pair(i, file));
                QVERIFY(hear(file).peak > 8000);
            }
        }
        QCOMPARE(speechRunSummary(run, 3),
                 cancelled ? QStringLiteral("Avbrutet. Uttal skapades för 1 av 3 ord.")
                           : QStringLiteral("Uttal skapades för 3 av 3 ord."));
    }

    void existingFilesReplacedOrReused_data()
    {
        QTest::addColumn<int>("existing");
        QTest::addColumn<bool>("replaced");
        QTest::addRow("Ja: replaced") << int(ExistingSpeechFiles::Replace) << true;
        QTest::addRow("Nej: reused as they are") << int(ExistingSpeechFiles::Reuse) << false;
    }

    void existingFilesReplacedOrReused()
    {
        QFETCH(int, existing);
        QFETCH(bool, replaced);
        const QString own = soundFolder() + QStringLiteral("/älg.wav");
        writeAll(own, "lärarens egen inspelning");
        const QList<SpeechTask> tasks = planSpeechForWordsWithoutSound(
            {word(QStringLiteral("älg")), word(QStringLiteral("ko")), word(QStringLiteral("älg"))},
            soundFolder());
        QCOMPARE(replaceSpeechFilesQuestion(tasks),
                 QStringLiteral("älg.wav finns redan i ljudarkivet.\rVill du ersätta den med ett "
                                "nytt uttal?\rSvarar du Nej får ordet filen som den är."));
        const SpeechRun run = makeSpeechFiles(tasks, ExistingSpeechFiles(existing), swedish,
                                              [](int, int) { return true; });
        QCOMPARE(readAll(own) == "lärarens egen inspelning", !replaced);
        QCOMPARE(run.soundFiles.size(), 3);
        QCOMPARE(run.soundFiles[0].second, own);
        QCOMPARE(run.soundFiles[2].second, own);
        QCOMPARE(run.made, replaced ? 3 : 1);
        QCOMPARE(run.reused, replaced ? 0 : 2);
        QVERIFY(hear(soundFolder() + QStringLiteral("/ko.wav")).peak > 8000);
    }

    void severalExistingFilesAreAskedAboutOnce()
    {
        for (const char *name : {"ek.wav", "alm.wav"})
            writeAll(soundFolder() + u'/' + QString::fromUtf8(name), "RIFF");
        const QList<SpeechTask> tasks = planSpeechForWordsWithoutSound(
            {word(QStringLiteral("ek")), word(QStringLiteral("lönn")), word(QStringLiteral("alm"))},
            soundFolder());
        QCOMPARE(replaceSpeechFilesQuestion(tasks),
                 QStringLiteral("2 av filerna finns redan i ljudarkivet, till exempel ek.wav.\r"
                                "Vill du ersätta dem med nya uttal?\rSvarar du Nej får orden "
                                "filerna som de är."));
    }

    // A folder that cannot take the files stops the run at its first word, told once.
    void unsavableFolderStopsTheRun()
    {
        const QList<SpeechTask> tasks = planSpeechForWordsWithoutSound(
            {word(QStringLiteral("sol")), word(QStringLiteral("måne"))},
            folder.filePath(QStringLiteral("saknas")));
        int asked = 0;
        const SpeechRun run =
            makeSpeechFiles(tasks, ExistingSpeechFiles::Replace, swedish, [&](int, int) {
                ++asked;
                return true;
            });
        QVERIFY(run.stopReason.startsWith(QStringLiteral("Uttalet kunde inte sparas som ")));
        QVERIFY(run.soundFiles.isEmpty());
        QCOMPARE(asked, 0);
    }

    void wordWithoutSpeechStaysWithout()
    {
        const QList<SpeechTask> tasks = planSpeechForWordsWithoutSound(
            {word(QStringLiteral("?")), word(QStringLiteral("hej"))}, soundFolder());
        const SpeechRun run = makeSpeechFiles(tasks, ExistingSpeechFiles::Replace, swedish,
                                              [](int, int) { return true; });
        QCOMPARE(run.soundFiles.size(), 1);
        QCOMPARE(run.soundFiles[0].first, 1);
        QCOMPARE(speechRunSummary(run, 2),
                 QStringLiteral("Uttal skapades för 1 av 2 ord.\rInget uttal hördes för: ?. De "
                                "orden är kvar utan ljud."));
    }

    // A copy of this program finds the synthesiser's data folder as the rows leave it: it says
    // why in Swedish, makes no speech and does not end.
    void missingSynthesiserIsTold_data()
    {
        QTest::addColumn<QStringList>("leftOut"); // empty: an empty data folder
        QTest::addColumn<QString>("told");
        const QString install = QStringLiteral("\nInstallera paketet espeak-ng-data.");
        QTest::addRow("no data at all")
            << QStringList()
            << "Uttal kan inte skapas: talsyntesen espeak-ng hittar inte sina "
               "data i mappen %1."
                + install;
        QTest::addRow("no Swedish voice")
            << QStringList{"lang/gmq/sv"}
            << "Uttal kan inte skapas: talsyntesen espeak-ng saknar den svenska rösten." + install;
        QTest::addRow("no Swedish dictionary")
            << QStringList{"sv_dict"}
            << "Uttal kan inte skapas: talsyntesen espeak-ng saknar den svenska rösten." + install;
    }

    void missingSynthesiserIsTold()
    {
        QFETCH(QStringList, leftOut);
        QFETCH(QString, told);
        const QString data = folder.filePath(QStringLiteral("espeak-data"));
        QDir(data).removeRecursively();
        if (leftOut.isEmpty()) {
            QVERIFY(QDir().mkpath(data));
            told = told.arg(data);
        } else {
            const QString installed = speechDataFolder();
            QVERIFY2(QFileInfo::exists(installed + u'/' + leftOut.first()), qPrintable(installed));
            QVERIFY(linkWithout(installed, data, leftOut));
        }
        QProcess copy;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(reportOnlyVariable), QStringLiteral("1"));
        environment.insert(QStringLiteral("ESPEAK_DATA_PATH"), data);
        environment.insert(QStringLiteral("HOME"), folder.path());
        copy.setProcessEnvironment(environment);
        copy.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(copy.waitForFinished(60000));
        QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy.exitCode(), 0);
        const QStringList lines =
            QString::fromUtf8(copy.readAllStandardOutput()).split(u'\0', Qt::SkipEmptyParts);
        QCOMPARE(lines, (QStringList{told, told, QStringLiteral("0")}));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(reportOnlyVariable)) {
        // What the editor would tell, and whether speech came all the same.
        const Speech speech = speakSwedish(QStringLiteral("björn"));
        const QByteArray report = speechUnavailableReason().toUtf8() + '\0'
            + speech.failure.toUtf8() + '\0' + QByteArray::number(speech.sound.samples.size());
        std::fwrite(report.constData(), 1, size_t(report.size()), stdout);
        return 0;
    }
    TestSpeechSynthesis test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_speechsynthesis.moc"
