// A real editor session for the test of a killed editor: the editor's window with its instance
// lock as the program makes them, an exercise opened (argument 1) and its last word changed
// (argument 2) and written back, then "ready" on standard output. It then runs until the test
// kills it, as a crash or a power cut would end it.
#include "editorwindow.h"
#include "exercisefilecommands.h"
#include "instancelock.h"
#include "pace.h"
#include "scriptededitorprompts.h"
#include "wordform.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    pace::setTimeScale(0.01);
    const InstanceLock lock(workDirFromEnvironment(), Program::Editor);
    if (lock.state() != InstanceLock::State::Acquired)
        return 3;

    EditorWindow window;
    ScriptedEditorPrompts prompts;
    prompts.files = {QString::fromUtf8(argv[1])};
    window.setPrompts(&prompts);
    window.show();
    window.fileCommands()->openExercise();
    WordForm *form = window.wordForm();
    form->wordList->setCurrentRow(form->wordList->count() - 1);
    form->goToSelectedWord(0);
    form->wordBox->selectAll();
    for (QChar c : QString::fromUtf8(argv[2]))
        QTest::sendKeyEvent(QTest::Click, form->wordBox, Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    form->nextWord();

    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
