// The editor on a computer where the speech synthesiser finds no data (espeak-ng-data is not
// installed): "Skapa uttal" and "Skapa uttal för alla ord utan ljud" say why in Swedish, make no
// file and leave the words as they were. The synthesiser starts once for the whole program, so
// this is a program of its own.
#include "editorwindow.h"
#include "freshuser.h"
#include "pace.h"
#include "scriptededitorprompts.h"
#include "speechforallwords.h"
#include "wordform.h"
#include "wordmediarows.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An empty folder where the synthesiser looks for its data, set before anything starts it.
QString emptyDataFolder;

} // namespace

class TestEditorNoSpeech : public QObject
{
    Q_OBJECT

private slots:
    void speechCommandsSayWhy()
    {
        const QString told = QStringLiteral("Uttal kan inte skapas: talsyntesen espeak-ng hittar "
                                            "inte sina data i mappen %1.\nInstallera paketet "
                                            "espeak-ng-data.")
                                 .arg(emptyDataFolder);
        QTemporaryDir home;
        becomeFreshUser(home.path());
        pace::setTimeScale(0.01);
        ScriptedEditorPrompts prompts;
        EditorWindow window;
        window.setPrompts(&prompts);
        const QString sounds = window.folders().archiveDir + QStringLiteral("Ljud");
        QVERIFY(QDir().mkpath(sounds));
        window.show();
        QTRY_VERIFY(window.editingArea->isVisible());

        WordMediaRows *media = window.mediaRows();
        window.wordForm()->wordBox->setFocus();
        QTest::keyClicks(window.wordForm()->wordBox, QStringLiteral("alg"));
        QTest::mouseClick(media->makeSpeechButton, Qt::LeftButton);
        QCOMPARE(prompts.shown, QStringList{"warn: " + told});
        QCOMPARE(prompts.beeps, 1);
        QCOMPARE(media->makeSpeechButton->toolTip(), told);
        QVERIFY(media->soundNameBox->text().isEmpty());

        prompts.shown.clear();
        window.speechForAllWordsAction->trigger();
        QCOMPARE(prompts.shown, QStringList{"warn: " + told});
        QCOMPARE(prompts.beeps, 2);
        QVERIFY(QDir(sounds).isEmpty());
        QVERIFY(window.store().loadRecord(0).soundFile.isEmpty());

        prompts.answers = {EditorPrompts::Answer::No};
        QVERIFY(window.close());
    }
};

int main(int argc, char *argv[])
{
    QTemporaryDir noData;
    emptyDataFolder = noData.path();
    qputenv("ESPEAK_DATA_PATH", QFile::encodeName(emptyDataFolder));
    QApplication app(argc, argv);
    TestEditorNoSpeech test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editornospeech.moc"
