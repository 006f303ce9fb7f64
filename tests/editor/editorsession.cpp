// A real editor session for the test of a killed editor: the editor's window with its instance
// lock as the program makes them, an exercise opened (argument 1) and its last word changed
// (argument 2) and written back, then "ready" on standard output. It then runs until the test
// kills it, as a crash or a power cut would end it.
#include "instancelock.h"
#include "pace.h"
#include "scriptededitorprompts.h"
#include "tveltoform.h"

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
    const InstanceLock lock(workdirFromEnvironment(), Program::Editor);
    if (lock.state() != InstanceLock::State::Acquired)
        return 3;

    TVeltoform form;
    ScriptedEditorPrompts prompts;
    prompts.files = {QString::fromUtf8(argv[1])};
    form.setPrompts(&prompts);
    form.show();
    form.Hmtavning1Click();
    form.ListBox1->setCurrentRow(form.ListBox1->count() - 1);
    form.ListBox1KeyUp(0);
    form.Edit1->selectAll();
    for (QChar c : QString::fromUtf8(argv[2]))
        QTest::sendKeyEvent(QTest::Click, form.Edit1, Qt::Key_unknown, QString(c), Qt::NoModifier);
    form.Button1Click();

    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
