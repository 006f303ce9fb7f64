// Mirv, the practice player.
#include "exercisetype.h"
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
    if (!admitThisCopy(lock, Program::Player, startUpPrompts))
        return 1;

    PlayerServices services;
    services.showStartUpBox = true;
    // The desktop names an exercise file that was double-clicked.
    if (const QStringList files = exerciseFilesNamed(app.arguments()); !files.isEmpty())
        services.firstExercise = files.first();
    PlayerWindow form(std::move(services));
    form.show();
    return app.exec();
}
