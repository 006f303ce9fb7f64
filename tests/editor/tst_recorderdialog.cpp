// The recorder dialog offscreen: what it shows on every opening, the buttons that swap while
// recording, the clock that stops a recording at 20 seconds, closing and saving, the remembered
// microphone, and a real recording of a tone through the PulseAudio loop of scripts/test ("vmic"
// hears what the default output plays). Cases that need a microphone skip without that loop.
#include "decodedbytes.h"
#include "pace.h"
#include "pcmplayback.h"
#include "programfiles.h"
#include "recorderdialog.h"
#include "scriptedprompts.h"
#include "soundloop.h"
#include "sounddecoder.h"
#include "soundrecorder.h"
#include "testfiles.h"
#include "wavfiles.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMediaDevices>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The recording streams that programs have open on the sound server: none once the recorder has
// let go of the device.
int openRecordingStreams()
{
    // Counts the entries in the sound server's short list of source outputs. Tests poll it with
    // QTRY_COMPARE, since a stream can linger a moment after the recorder has closed it.
    QProcess pactl;
    pactl.start(
        QStringLiteral("pactl"),
        {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")});
    // A failed or hanging pactl gives -1, which equals no expected count, so it cannot pass for
    // "nothing open".
    if (!pactl.waitForFinished(5000))
        return -1;
    // The loop's own remap source records the output's monitor too, with no client ("-").
    int streams = 0;
    for (const QByteArray &line : pactl.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // The third tab-separated field is the client. The size check also drops the empty piece
        // after the last line break.
        if (fields.size() > 2 && fields.at(2) != "-")
            ++streams;
    }
    return streams;
}

// A second input "vmic2" on the loop's output, unloaded again when it goes.
class SecondInput
{
public:
    SecondInput()
    {
        QProcess pactl;
        // On success pactl prints the number of the loaded module, which is what unloading needs
        // later.
        pactl.start(QStringLiteral("pactl"),
                    {QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                     QStringLiteral("source_name=vmic2"),
                     QStringLiteral("master=vspeaker.monitor")});
        // After a timeout or an error the module stays empty; loaded() then reports false and the
        // destructor has nothing to unload.
        if (pactl.waitForFinished(5000) && pactl.exitCode() == 0)
            module = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
    }
    // Waits for pactl to finish, so the unloading has been requested before the test goes on. Qt
    // may still list the input for a while after that.
    ~SecondInput()
    {
        if (!module.isEmpty())
            QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), module});
    }
    // Each object owns one loaded module; a copy would unload it a second time.
    SecondInput(const SecondInput &) = delete;
    SecondInput &operator=(const SecondInput &) = delete;
    bool loaded() const { return !module.isEmpty(); }

private:
    QString module;
};

// Asks Qt for the list anew on each call, because inputs come and go while the tests run. Callers
// wrap it in QTRY_VERIFY to give Qt time to notice a change.
bool hasInput(const QByteArray &id)
{
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    return std::any_of(inputs.begin(), inputs.end(),
                       [&id](const QAudioDevice &input) { return input.id() == id; });
}

// Reads the bytes as 16-bit samples in the machine's own byte order, two bytes each, and copies
// them, so the result outlives the sound.
QList<qint16> samplesOf(const PcmSound &sound)
{
    const auto *data = reinterpret_cast<const qint16 *>(sound.samples.constData());
    return QList<qint16>(data, data + sound.samples.size() / 2);
}

} // namespace

// Most tests share one dialog that is hidden and shown again, as a program would reuse it, which
// is how leftovers from an earlier opening come to light. Tests that need a dialog with no saved
// file behind it reset it first. Qt Test runs the functions in the order they are declared, and
// some rely on that.
class TestRecorderDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    ProgramFolders folders;
    // Keeps each message as text with its kind in front, such as "inform: " or "error: ", instead
    // of showing a box that would wait for a click.
    ScriptedPrompts prompts;
    QStringList askedFolders; // where the save dialog was opened, in order
    QString answer; // the save dialog's answer
    // Declared last and so destroyed first, before the folders and prompts it was built with.
    std::unique_ptr<RecorderDialog> dialog;

    // Shows the shared dialog and creates it if there is none. The file dialog is replaced when
    // the dialog is created, so a test may reset the pointer and simply call this again.
    void open()
    {
        if (!dialog) {
            dialog = std::make_unique<RecorderDialog>(folders, prompts);
            // Stands in for the file dialog: it notes the folder it was asked to start in and
            // returns the answer set by the test. An empty answer means cancelled.
            dialog->chooseSaveFile = [this](const QString &folder, const QString &) {
                askedFolders << folder;
                return answer;
            };
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // Records until the microphone has delivered something.
    void recordSome()
    {
        // Leaves the recording running when it returns; a test that wants it finished must click
        // "Stop" itself.
        QTest::mouseClick(dialog->recordButton, Qt::LeftButton);
        QVERIFY(dialog->recorder->isRecording());
        QTRY_VERIFY(dialog->recorder->hasRecording());
    }

    // Needs the slash that initTestCase() puts at the end of archiveDir, as the folder name is
    // simply appended.
    QString soundFolder() const { return folders.archiveDir + QStringLiteral("Ljud"); }

private slots:
    void initTestCase()
    {
        // Points Qt's standard folders at test locations, so that the user's own settings stay
        // untouched.
        QStandardPaths::setTestModeEnabled(true);
        folders.archiveDir = home.filePath(QStringLiteral("Mirvalden filer")) + u'/';
        folders.workDir = home.filePath(QStringLiteral("arbete")) + u'/';
        QVERIFY(QDir().mkpath(soundFolder()));
        QVERIFY(QDir().mkpath(folders.workDir));
    }

    // Runs before every test and every data row, so no message, folder or answer carries over.
    void init()
    {
        // Undoes the faster clock of stopsByItselfAfterTwentySeconds(), even when that test ended
        // early.
        pace::setTimeScale(1);
        prompts.shown.clear();
        askedFolders.clear();
        answer.clear();
    }

    void cleanup()
    {
        // Also runs after a failed or skipped test. The pointer is null when a test has destroyed
        // the dialog or skipped before creating one.
        if (dialog)
            dialog->hide();
    }

    void looksAsItShould()
    {
        open();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Spela in"));
        QCOMPARE(dialog->width(), 442);
        // Equal limits mean that the window cannot be resized.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        // Also at twice the size on a 1024 x 600 screen.
        QVERIFY2(2 * dialog->height() <= 560, qPrintable(QString::number(dialog->height())));
        // The gauge counts percent of the 20 seconds, so one step is 0.2 s.
        QCOMPARE(dialog->timeGauge->minimum(), 0);
        QCOMPARE(dialog->timeGauge->maximum(), 100);
        QVERIFY(!dialog->timeGauge->isTextVisible());
        QCOMPARE(dialog->timeLabel->text(), QStringLiteral("0 s"));
        QVERIFY(dialog->recordButton->isVisible());
        QVERIFY(!dialog->stopButton->isVisible());
        QCOMPARE(dialog->stopButton->text(), QStringLiteral("Stop"));
        QCOMPARE(dialog->listenButton->text(), QStringLiteral("Lyssna"));
        QCOMPARE(dialog->saveButton->text(), QStringLiteral("Spara ljud..."));
        QCOMPARE(dialog->cancelButton->text(), QStringLiteral("Avbryt"));
        QCOMPARE(dialog->helpButton->text(), QStringLiteral("Hjälp"));
    }

    void tabReachesEveryButton()
    {
        open();
        // The offscreen platform activates a window only on its first showing.
        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        // Every opening starts on "Spela in", ready for the keyboard.
        QTRY_VERIFY(dialog->recordButton->hasFocus());
        QList<QWidget *> reached;
        // Five buttons are looked for; eight rounds leave room for other widgets in the tab order,
        // such as the microphone list.
        for (int i = 0; i < 8; ++i) {
            // Noted before the key is pressed, so the button that had the focus from the start is
            // counted too.
            reached << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // "Stop" is left out because it is hidden while nothing is recorded and cannot take the
        // focus.
        const QList<QPushButton *> buttons = {dialog->recordButton, dialog->listenButton,
                                              dialog->saveButton, dialog->cancelButton,
                                              dialog->helpButton};
        for (QPushButton *button : buttons) {
            QVERIFY2(reached.contains(button), qPrintable(button->text()));
        }
    }

    void helpAsksForItsTopic()
    {
        open();
        QList<int> topics;
        connect(dialog.get(), &RecorderDialog::helpRequested, this, [&](int t) { topics << t; });
        QTest::mouseClick(dialog->helpButton, Qt::LeftButton);
        // Exactly one request with topic 30; a second signal would make the list longer.
        QCOMPARE(topics, QList<int>{30});
        // The slot writes to a local list, while the dialog lives on into later tests, so the
        // connection has to end here.
        disconnect(dialog.get(), &RecorderDialog::helpRequested, this, nullptr);
    }

    void closingSavesNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::addRow("Avbryt") << false;
        QTest::addRow("Esc") << true;
    }

    // Closing without saving still gives the OK result: the chooser then looks at the archive.
    void closingSavesNothing()
    {
        QFETCH(bool, escape);
        open();
        if (escape)
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(askedFolders.isEmpty());
        // Hidden files count as well, which would reveal a temporary file left behind. The folder
        // must be empty until now, so tests that save into it have to be declared after this one.
        QCOMPARE(QDir(soundFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void savingBeforeRecordingTellsTheTeacher()
    {
        open();
        QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
        // The file dialog may not open at all; the message comes instead, and the recorder stays
        // up for a new try.
        QVERIFY(askedFolders.isEmpty());
        QCOMPARE(prompts.shown,
                 QStringList{QStringLiteral(
                     "inform: Det finns ingen inspelning att spara. Spela in ljudet först.")});
        QVERIFY(dialog->isVisible());
    }

    void recordAndStopSwap()
    {
        MIRV_REQUIRE_SOUND_LOOP();
        open();
        recordSome();
        QVERIFY(!dialog->recordButton->isVisible());
        QVERIFY(dialog->stopButton->isVisible());
        // The two buttons share one place, so the click that starts a recording and the one that
        // ends it hit the same spot.
        QCOMPARE(dialog->stopButton->geometry(), dialog->recordButton->geometry());
        QTest::mouseClick(dialog->stopButton, Qt::LeftButton);
        QVERIFY(dialog->recordButton->isVisible());
        QVERIFY(!dialog->stopButton->isVisible());
        QVERIFY(!dialog->recorder->isRecording());
        // Stopping ends the recording but keeps it for listening and saving.
        QVERIFY(dialog->recorder->hasRecording());
        // Without this reset the meter would stay at the last level heard.
        QCOMPARE(dialog->levelMeter->value(), 0);
        QVERIFY(prompts.shown.isEmpty());
    }

    void stopsByItselfAfterTwentySeconds()
    {
        MIRV_REQUIRE_SOUND_LOOP();
        // At full pace the 20 seconds would outlast the 10000 ms allowed below; at a hundredth
        // they take about 0.2 s.
        pace::setTimeScale(0.01);
        open();
        QTest::mouseClick(dialog->recordButton, Qt::LeftButton);
        QVERIFY(dialog->recorder->isRecording());
        QTRY_COMPARE_WITH_TIMEOUT(dialog->timeGauge->value(), 100, 10000);
        QCOMPARE(dialog->timeLabel->text(), QStringLiteral("20,0 s"));
        // The recorder has stopped although nobody clicked, while the buttons have not swapped
        // back yet.
        QVERIFY(!dialog->recorder->isRecording());
        QCOMPARE(dialog->levelMeter->value(), 0);
        // The clock runs on with the gauge full until "Stop".
        QVERIFY(dialog->stopButton->isVisible());
        // Gives the running clock time to go past the limit if it were not held at 100 and 20,0 s.
        QTest::qWait(50);
        QCOMPARE(dialog->timeGauge->value(), 100);
        QCOMPARE(dialog->timeLabel->text(), QStringLiteral("20,0 s"));
        QTest::mouseClick(dialog->stopButton, Qt::LeftButton);
        QVERIFY(dialog->recordButton->isVisible());
        QCOMPARE(dialog->timeLabel->text(), QStringLiteral("20,0 s"));
    }

    void showingAgainStartsAfresh()
    {
        MIRV_REQUIRE_SOUND_LOOP();
        open();
        recordSome();
        // Three percent is 0.6 s, enough for the gauge and the label to have left zero, so the
        // checks after the second opening mean something.
        QTRY_VERIFY(dialog->timeGauge->value() >= 3);
        QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
        // The cancelled recording must give back the microphone, not just hide the window.
        QTRY_COMPARE(openRecordingStreams(), 0);

        open();
        QCOMPARE(dialog->timeGauge->value(), 0);
        QCOMPARE(dialog->timeLabel->text(), QStringLiteral("0 s"));
        QCOMPARE(dialog->levelMeter->value(), 0);
        QVERIFY(dialog->recordButton->isVisible());
        QVERIFY(!dialog->stopButton->isVisible());
        QVERIFY(!dialog->recorder->hasRecording());
        // A clock still running from the first opening would move the gauge during this wait.
        QTest::qWait(30);
        QCOMPARE(dialog->timeGauge->value(), 0); // the clock is off
    }

    void savesWhereTheTeacherChose()
    {
        MIRV_REQUIRE_SOUND_LOOP();
        dialog.reset(); // a dialog that never saved
        open();
        QCOMPARE(dialog->savedFile(), QString());
        recordSome();
        const QString ownFolder = home.filePath(QStringLiteral("Mina ljud med å, ä och ö"));
        QVERIFY(QDir().mkpath(ownFolder));
        // The recording is still running when "Spara ljud..." is clicked, so saving has to end it
        // first.
        answer = ownFolder + QStringLiteral("/älg på ö.wav");
        QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
        // Without an earlier save the file dialog starts in the archive's sound folder.
        QCOMPARE(askedFolders, QStringList{soundFolder()});
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->savedFile(), answer);
        // Read as it was written: the player's decoding would cut a silent end short.
        const std::unique_ptr<SoundDecoder> saved = SoundDecoder::open(answer);
        QVERIFY(saved);
        const PcmSound &recorded = dialog->recorder->recording();
        QCOMPARE(saved->sampleRate(), recorded.sampleRate);
        QCOMPARE(saved->channels(), recorded.channels);
        QByteArray savedSamples;
        // An empty block marks the end of the file; until then the pieces are joined for the
        // comparison.
        for (QByteArray block; !(block = saved->read(4096)).isEmpty();)
            savedSamples += block;
        QVERIFY(!savedSamples.isEmpty());
        // Byte for byte the same: nothing may be cut, resampled or converted on the way to the
        // file.
        QCOMPARE(savedSamples, recorded.samples);

        // Next time the save dialog starts where the last recording went; cancelling it still
        // closes the recorder with OK and keeps the last saved file.
        open();
        recordSome();
        // The empty answer plays the part of a cancelled file dialog.
        answer.clear();
        QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
        QCOMPARE(askedFolders.last(), ownFolder);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->savedFile(), ownFolder + QStringLiteral("/älg på ö.wav"));
        QVERIFY(prompts.shown.isEmpty());
    }

    void failedSaveKeepsTheRecording()
    {
        MIRV_REQUIRE_SOUND_LOOP();
        // A new dialog, because savedFile() keeps its value over openings and is expected to be
        // empty below.
        dialog.reset();
        open();
        recordSome();
        QTest::mouseClick(dialog->stopButton, Qt::LeftButton);
        // A copy taken before the attempt, to show afterwards that the failure changed nothing.
        const QByteArray recorded = dialog->recorder->recording().samples;
        // The folder "finns inte" is not created, so the file cannot be opened for writing.
        answer = home.filePath(QStringLiteral("finns inte/ljud.wav"));
        QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY2(prompts.shown.first().startsWith(
                     QStringLiteral("error: Ljudet kunde inte sparas som ") + answer),
                 qPrintable(prompts.shown.first()));
        // The dialog stays open with the recording intact, so the teacher can choose another
        // place.
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->savedFile(), QString());
        QCOMPARE(dialog->recorder->recording().samples, recorded);
        QVERIFY(!QFile::exists(answer));
    }

    void remembersTheMicrophone_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("chosen");
        QTest::addRow("nothing remembered: the default input") << ""
                                                               << "vmic";
        QTest::addRow("a microphone that is there") << "vmic2"
                                                    << "vmic2";
        // A remembered id that matches no present input falls back to the default and may not
        // leave the list without a choice.
        QTest::addRow("a microphone that is gone: the default input") << "usb-mikrofon-som-saknas"
                                                                      << "vmic";
    }

    void remembersTheMicrophone()
    {
        MIRV_REQUIRE_SOUND_LOOP();
        QFETCH(QString, remembered);
        QFETCH(QString, chosen);
        // A second input besides the default one, for as long as this case runs.
        SecondInput second;
        QVERIFY(second.loaded());
        // The module is loaded in the sound server at once, but Qt learns of it a little later;
        // opening the dialog earlier could miss it.
        QTRY_VERIFY(hasInput("vmic2"));
        // Removes what an earlier row has stored, so that "nothing remembered" is true for the
        // first row whatever ran before.
        QFile::remove(folders.workDir + editorSettingsFileName);
        if (!remembered.isEmpty())
            QVERIFY(writeRecordingDevice(folders, remembered));
        // The dialog may be left from an earlier test, so the remembered input has to be looked up
        // on each opening and not just on creation.
        open();
        QCOMPARE(dialog->deviceBox->currentData().toString(), chosen);

        // Choosing another one is remembered at once.
        const QString other =
            chosen == QStringLiteral("vmic") ? QStringLiteral("vmic2") : QStringLiteral("vmic");
        const int index = dialog->deviceBox->findData(other);
        QVERIFY(index >= 0);
        dialog->deviceBox->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the test sends it to play that part.
        emit dialog->deviceBox->activated(index);
        QCOMPARE(readRecordingDevice(folders), other);
        // Hidden here rather than in cleanup(), because the second input is unloaded when this
        // function returns, before cleanup() runs.
        dialog->hide();
    }

    // A microphone unplugged between choosing and recording: the recorder says so at once, and
    // neither waits for it (Qt's own input would, for ever) nor holds anything open.
    void vanishedMicrophoneIsReported()
    {
        MIRV_REQUIRE_SOUND_LOOP();
        QAudioDevice vanished;
        {
            // The block decides how long "vmic2" exists: the device is copied out of the list, and
            // then the input is unloaded at the closing brace.
            SecondInput second;
            QVERIFY(second.loaded());
            QTRY_VERIFY(hasInput("vmic2"));
            const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
            for (const QAudioDevice &input : inputs) {
                if (input.id() == "vmic2")
                    vanished = input;
            }
        }
        // Starting before Qt has dropped the input from its list would not test a missing
        // microphone.
        QTRY_VERIFY(!hasInput("vmic2"));

        // A recorder of its own, without the dialog, so that the result of start() and its reason
        // can be seen directly.
        SoundRecorder recorder;
        QStringList failures;
        connect(&recorder, &SoundRecorder::failed, this,
                [&failures](const QString &reason) { failures << reason; });
        QString reason;
        QVERIFY(!recorder.start(vanished, &reason));
        QCOMPARE(reason, QStringLiteral("Mikrofonen finns inte längre i datorn."));
        // The return value already reports the failure; a signal as well would tell the user
        // twice.
        QVERIFY(failures.isEmpty());
        QVERIFY(!recorder.isRecording());
        QTRY_COMPARE(openRecordingStreams(), 0);
    }

    void closingWhileBusyLetsGo_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("destroy");
        QTest::addRow("recording, closed") << false << false;
        QTest::addRow("recording, destroyed") << false << true;
        QTest::addRow("playing back, closed") << true << false;
        QTest::addRow("playing back, destroyed") << true << true;
    }

    void closingWhileBusyLetsGo()
    {
        MIRV_REQUIRE_SOUND_LOOP();
        QFETCH(bool, playing);
        QFETCH(bool, destroy);
        open();
        recordSome();
        // Lets the recording grow to some 0.3 s, so there is something to play back and it does
        // not end before the checks.
        QTest::qWait(300);
        if (playing) {
            // Clicked while still recording: listening first ends the recording, which is why
            // "Spela in" is back.
            QTest::mouseClick(dialog->listenButton, Qt::LeftButton);
            QVERIFY(dialog->recorder->isPlaying());
            QVERIFY(dialog->recordButton->isVisible());
        }
        // Makes sure the final count of 0 is a change and not the state from the start. When
        // playing, the recording stream may already be closed, so it is not required.
        QVERIFY(openRecordingStreams() > 0 || playing);
        if (destroy) {
            // The destructor has to let go of the device without close() having been called first.
            dialog.reset();
        } else {
            dialog->close();
            QVERIFY(!dialog->recorder->isRecording());
            QVERIFY(!dialog->recorder->isPlaying());
        }
        QTRY_COMPARE(openRecordingStreams(), 0);
    }

    // A tone played into the loop is recorded, saved, read back with its pitch, and played
    // back with "Lyssna".
    void recordsWhatTheMicrophoneHears()
    {
        MIRV_REQUIRE_SOUND_LOOP();
        dialog.reset();
        open();
        // remembersTheMicrophone() ends by choosing "vmic2", which has been unloaded since, so the
        // default is expected here.
        QCOMPARE(dialog->deviceBox->currentData().toString(), QStringLiteral("vmic"));
        int loudestShown = 0;
        // Reads the meter and not the signal's own value, so the test covers what the teacher
        // sees. The highest value is kept because the level sinks again after the tone.
        connect(dialog->recorder, &SoundRecorder::levelChanged, this,
                [&] { loudestShown = qMax(loudestShown, dialog->levelMeter->value()); });

        recordSome();
        // The loudest level before the tone starts, with the loop silent.
        const int silentShown = loudestShown;
        const auto tone = DecodedSound::of(decodeBytes(makeToneWav(660, 1500)));
        PcmPlayback playback(tone);
        playback.start();
        QTRY_VERIFY_WITH_TIMEOUT(!playback.isPlaying(), 10000);
        // Sound still on its way through the loop when playback ends needs a moment to reach the
        // recording.
        QTest::qWait(300);
        QTest::mouseClick(dialog->stopButton, Qt::LeftButton);
        // The slot writes to a local variable, and the dialog outlives this function.
        disconnect(dialog->recorder, &SoundRecorder::levelChanged, this, nullptr);
        // The meter showed the tone (amplitude 0.5), and nothing before it.
        QVERIFY2(loudestShown >= 25, qPrintable(QString::number(loudestShown)));
        QVERIFY2(silentShown <= 2, qPrintable(QString::number(silentShown)));

        answer = soundFolder() + QStringLiteral("/ton på 660 Hz.wav");
        QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
        QCOMPARE(dialog->savedFile(), answer);
        const QByteArray bytes = readAll(answer);
        const std::optional<WavFormat> format = readWavFormat(bytes);
        QVERIFY(format);
        // In a WAV header 1 stands for uncompressed PCM.
        QCOMPARE(format->audioFormat, 1);
        QCOMPARE(format->bitsPerSample, 16);
        QCOMPARE(format->channels, 1);
        QCOMPARE(format->sampleRate, soundloop::sampleRate);
        // The recording began before the tone of 1500 ms and went on after it, so it cannot be
        // shorter.
        QVERIFY2(format->seconds() >= 1.5, qPrintable(QString::number(format->seconds())));
        const QList<qint16> heard = samplesOf(decodeSoundFile(answer));
        // Asks for 800 of the 1500 ms, which leaves room for stretches the detection does not
        // count.
        QVERIFY2(soundloop::heardMs(heard, {660}) >= 800,
                 qPrintable(QString::number(soundloop::heardMs(heard, {660}))));
        // The neighbouring pitches must be absent. A file played at two thirds or one and a half
        // times its rate would turn 660 Hz into 440 or 990.
        QCOMPARE(soundloop::heardMs(heard, {440}), 0.0);
        QCOMPARE(soundloop::heardMs(heard, {990}), 0.0);

        // "Lyssna" plays what was recorded.
        open();
        // The new opening has dropped the saved recording, so a second one is made for listening.
        QCOMPARE(dialog->recorder->hasRecording(), false);
        recordSome();
        PcmPlayback again(tone);
        again.start();
        QTRY_VERIFY_WITH_TIMEOUT(!again.isPlaying(), 10000);
        QTest::mouseClick(dialog->stopButton, Qt::LeftButton);
        // Starts after the tone has ended and the recorder has stopped, so a 660 Hz sound in it
        // can only come from "Lyssna".
        soundloop::Recorder listener;
        // The listener must be receiving before the click, or the beginning of the playback would
        // be missed.
        QTRY_VERIFY(!listener.samples.isEmpty());
        QTest::mouseClick(dialog->listenButton, Qt::LeftButton);
        QVERIFY(dialog->recorder->isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(soundloop::heardMs(listener.samples, {660}) >= 500, 10000);
        // Playback ends by itself at the end of the recording, without a click.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->recorder->isPlaying(), 10000);
    }

    // Destroys the shared dialog while the temporary home folder still exists.
    void cleanupTestCase() { dialog.reset(); }
};

// The dialog consists of widgets, so this test needs a full QApplication, unlike the tests of pure
// layout and arithmetic.
QTEST_MAIN(TestRecorderDialog)
#include "tst_recorderdialog.moc"
