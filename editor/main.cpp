// Veltrako, the exercise editor.
#include "editorwindow.h"
#include "exercisetype.h"
#include "instancelock.h"
#include "messageboxprompts.h"
#include "swedishtranslation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installSwedishTranslations(app);
    QApplication::setApplicationName(QStringLiteral("veltrako"));

    const InstanceLock lock(workDirFromEnvironment(), Program::Editor);
    MessageBoxPrompts startUpPrompts(QStringLiteral("Veltrako"));
    if (!admitThisCopy(lock, Program::Editor, startUpPrompts))
        return 1;

    EditorWindow window;
    window.setStartUpBoxShown(true);
    // The desktop names an exercise file that was double-clicked.
    if (const QStringList files = exerciseFilesNamed(app.arguments()); !files.isEmpty())
        window.openAtStartUp(files.first());
    window.show();
    return app.exec();
}
