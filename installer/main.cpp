// mirvalden-samples: puts the sample exercises with their sounds and pictures into the user's
// archive, the folder both programs open their dialogs in. Files already there are kept as they
// are. Where the desktop does not know the type of exercise files (the programs run from where
// they were built), it is registered for the user. Failures are reported on stderr and the exit
// status is 1.
#include "exercisetype.h"
#include "filehelpers.h"
#include "programfolders.h"
#include "prompts.h"
#include "samplearchive.h"

#include <QCoreApplication>
#include <QMimeDatabase>
#include <QStandardPaths>

#include <cstdio>

namespace {

// The archive search may have something to say; there is no window to say it in.
class StderrPrompts : public Prompts
{
public:
    void message(const QString &text) override { print(text); }
    void inform(const QString &text) override { print(text); }
    void warn(const QString &text) override { print(text); }
    void error(const QString &text) override { print(text); }
    bool confirm(const QString &text) override
    {
        print(text);
        return false;
    }

private:
    static void print(const QString &text)
    {
        std::fprintf(stderr, "mirvalden-samples: %s\n",
                     qPrintable(QString(text).replace(u'\n', u' ')));
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    StderrPrompts prompts;
    const QString dataDir = dataDirFor(QCoreApplication::applicationDirPath());
    const QString archiveDir = findArchive(prompts, specialFolder);

    const SampleInstall result = installSamples(sampleFolder(dataDir), archiveDir);
    if (!result.copied.isEmpty())
        std::printf("Exempelövningarna finns nu i %s (%lld nya filer).\n", qPrintable(archiveDir),
                    qlonglong(result.copied.size()));
    QStringList failures = result.failed;
    if (!QMimeDatabase().mimeTypeForName(exerciseMimeType).isValid()) {
        const QString failure = registerExerciseTypeForUser(
            dataDir + exerciseTypePackage,
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        if (failure.isEmpty())
            std::printf("Övningsfilerna har nu en egen filtyp.\n");
        else
            failures << failure;
    }
    for (const QString &failure : failures)
        std::fprintf(stderr, "mirvalden-samples: %s\n", qPrintable(failure));
    return failures.isEmpty() ? 0 : 1;
}
