// The player with its own sound channels on a computer without any sound output: the program
// talks to a sound server that does not exist, so that Qt finds no output whatever the machine
// has. The window says so above the board, and the speaker never claims to play.
#include "playerfixture.h"
#include "wavfiles.h"

#include <QAudioDevice>
#include <QMediaDevices>

class TestPlayerNoSoundOutput : public PlayerWindowFixture
{
    Q_OBJECT

private slots:
    void init() { startAsFreshUser(); }

    void noticeShowsAndTheSpeakerDoesNotPretend()
    {
        QVERIFY(QMediaDevices::defaultAudioOutput().isNull());
        const QString soundFile = home.path() + QStringLiteral("/mjölk.wav");
        writeAll(soundFile, makeToneWav(440, 300));
        QList<WordRecord> records = animals();
        for (WordRecord &record : records)
            record.soundFile = soundFile;
        writeExercise(settingsFor(5, 2), records);
        PlayerServices withRealSound = services();
        withRealSound.sound = nullptr;
        PlayerWindow form(withRealSound);
        Autopilot pilot(form);
        waitForStartScreen(form);
        QVERIFY(form.soundOutputNotice->isVisible());

        QTest::mouseClick(form.startScreen->modeButtons[0], Qt::LeftButton);
        QTRY_VERIFY(form.keyboardSink->isVisible());
        QVERIFY(form.playSoundButton->isVisible());
        QVERIFY(!form.stopSoundButton->isVisible());
        form.playSoundButton->click();
        QVERIFY(form.playSoundButton->isVisible());
        QVERIFY(!form.stopSoundButton->isVisible());
        QVERIFY(form.soundOutputNotice->isVisible());
        QVERIFY(prompts.shown.isEmpty());
        prompts.answers = {true}; // "Vill du ändå avsluta?"
        QVERIFY(form.close());
    }
};

int main(int argc, char *argv[])
{
    // Before Qt connects to the sound server.
    qputenv("PULSE_SERVER", "unix:/nonexistent/mirvalden-no-sound-server");
    QApplication app(argc, argv);
    TestPlayerNoSoundOutput test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playernosoundoutput.moc"
