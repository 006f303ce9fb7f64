// The editor with its own sound channels on a computer without any sound output: the program
// talks to a sound server that does not exist, so that Qt finds no output whatever the machine
// has. The status bar says so from start-up on, and "Testa" says so instead of "Stop".
#include "editorwindow.h"
#include "freshuser.h"
#include "mediafilebrowser.h"
#include "pace.h"
#include "scriptededitorprompts.h"
#include "soundchooserdialog.h"
#include "testfiles.h"
#include "wavfiles.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDir>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestEditorNoSoundOutput : public QObject
{
    Q_OBJECT

private slots:
    void statusBarAndTestSaySo()
    {
        QVERIFY(QMediaDevices::defaultAudioOutput().isNull());
        const QString told = QStringLiteral("Datorn har ingen ljudutgång: inga ljud kan spelas "
                                            "upp. Anslut högtalare eller hörlurar.");
        QTemporaryDir home;
        becomeFreshUser(home.path());
        pace::setTimeScale(0.01);
        ScriptedEditorPrompts prompts;
        EditorWindow window;
        window.setPrompts(&prompts);
        window.show();
        QTRY_VERIFY(window.editingArea->isVisible());
        QCOMPARE(window.soundOutputNotice->text(), told);

        const QString sounds = home.filePath(QStringLiteral("ljud"));
        QVERIFY(QDir().mkpath(sounds));
        writeAll(sounds + QStringLiteral("/älg.wav"), makeToneWav(440, 300));
        SoundChooserDialog chooser(window.folders(), prompts, &window);
        chooser.show();
        QVERIFY(chooser.browser->goToFolder(sounds));
        chooser.browser->selectFile(sounds + QStringLiteral("/älg.wav"));
        QTRY_COMPARE(chooser.browser->selectedFile(), sounds + QStringLiteral("/älg.wav"));
        QTest::mouseClick(chooser.testButton, Qt::LeftButton);
        QCOMPARE(chooser.testButton->text(), QStringLiteral("Testa"));
        QCOMPARE(chooser.testHint->text(), told);
        QCOMPARE(prompts.beeps, 1);
        QVERIFY(prompts.shown.isEmpty());
        chooser.reject();
        QVERIFY(window.close());
    }
};

int main(int argc, char *argv[])
{
    // Before Qt connects to the sound server.
    qputenv("PULSE_SERVER", "unix:/nonexistent/mirvalden-no-sound-server");
    QApplication app(argc, argv);
    TestEditorNoSoundOutput test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editornosoundoutput.moc"
