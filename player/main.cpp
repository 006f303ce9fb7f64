// Mirv, the practice player.
#include "exercisetype.h"
#include "filehandover.h"
#include "instancelock.h"
#include "messageboxprompts.h"
#include "playerwindow.h"
#include "swedishtranslation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installSwedishTranslations(app);
    QApplication::setApplicationName(QStringLiteral("mirv"));

    const InstanceLock lock(workDirFromEnvironment(), Program::Player);
    MessageBoxPrompts startUpPrompts(QStringLiteral("Mirvalden"));
    // The desktop names an exercise file that was double-clicked.
    const QStringList files = exerciseFilesNamed(app.arguments());
    const QString socketPath = handoverSocketPath(lock.workDir(), Program::Player);
    // A second copy with a file gives it to the window that is open and ends; without one it is
    // refused as it always was.
    if (lock.state() == InstanceLock::State::HeldByOther && !files.isEmpty())
        return handFileToRunningCopy(socketPath, files.first(), Program::Player, startUpPrompts)
            ? 0
            : 1;
    if (!admitThisCopy(lock, Program::Player, startUpPrompts))
        return 1;

    // Without the socket the program still runs; a later copy is then refused as before.
    FileHandover handover;
    handover.listen(socketPath);

    PlayerServices services;
    services.showStartUpBox = true;
    if (!files.isEmpty())
        services.firstExercise = files.first();
    PlayerWindow form(std::move(services));
    QObject::connect(&handover, &FileHandover::fileHanded, &form,
                     &PlayerWindow::offerHandedExercise);
    form.show();
    return app.exec();
}
