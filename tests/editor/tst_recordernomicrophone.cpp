// The recorder on a computer without any microphone: it says so instead of starting a clock
// that records nothing. The program talks to a sound server that does not exist, so that Qt
// finds no input whatever the machine has.
#include "pace.h"
#include "recorderdialog.h"
#include "scriptedprompts.h"
#include "soundrecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMediaDevices>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestRecorderNoMicrophone : public QObject
{
    Q_OBJECT

private slots:
    void recordingIsRefusedWithAMessage()
    {
        QVERIFY(QMediaDevices::audioInputs().isEmpty());
        QTemporaryDir home;
        ProgramFolders folders;
        folders.archiveDir = home.path() + u'/';
        folders.workDir = home.path() + u'/';
        ScriptedPrompts prompts;
        pace::setTimeScale(0.01);
        RecorderDialog dialog(folders, prompts);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!dialog.deviceBox->isEnabled());
        QCOMPARE(dialog.deviceBox->currentText(), QStringLiteral("Ingen mikrofon hittades"));

        QTest::mouseClick(dialog.recordButton, Qt::LeftButton);
        QCOMPARE(prompts.shown,
                 QStringList{QStringLiteral("warn: Datorn har ingen mikrofon att spela in från.")});
        QVERIFY(dialog.recordButton->isVisible());
        QVERIFY(!dialog.stopButton->isVisible());
        QVERIFY(!dialog.recorder->isRecording());
        QTest::qWait(50);
        QCOMPARE(dialog.timeGauge->value(), 0);
        QCOMPARE(dialog.timeLabel->text(), QStringLiteral("0 s"));
    }
};

int main(int argc, char *argv[])
{
    // Before Qt connects to the sound server.
    qputenv("PULSE_SERVER", "unix:/nonexistent/mirvalden-no-sound-server");
    QApplication app(argc, argv);
    TestRecorderNoMicrophone test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordernomicrophone.moc"
