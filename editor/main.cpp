// Veltrako, the exercise editor.
#include "editorwindow.h"
#include "exercisetype.h"
#include "filehandover.h"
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
    // The desktop names an exercise file that was double-clicked.
    const QStringList files = exerciseFilesNamed(app.arguments());
    const QString socketPath = handoverSocketPath(lock.workDir(), Program::Editor);
    // A second copy with a file gives it to the window that is open and ends; without one it is
    // refused as it always was.
    if (lock.state() == InstanceLock::State::HeldByOther && !files.isEmpty())
        return handFileToRunningCopy(socketPath, files.first(), Program::Editor, startUpPrompts)
            ? 0
            : 1;
    if (!admitThisCopy(lock, Program::Editor, startUpPrompts))
        return 1;

    // Without the socket the program still runs; a later copy is then refused as before.
    FileHandover handover;
    handover.listen(socketPath);

    EditorWindow window;
    window.setStartUpBoxShown(true);
    if (!files.isEmpty())
        window.openAtStartUp(files.first());
    QObject::connect(&handover, &FileHandover::fileHanded, &window, &EditorWindow::openHandedFile);
    window.show();
    return app.exec();
}
