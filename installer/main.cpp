// mirvalden-samples: puts the sample exercises with their sounds and pictures into the user's
// archive, the folder both programs open their dialogs in. Files already there are kept as they
// are. Failures are reported on stderr and the exit status is 1.
#include "filehelpers.h"
#include "globvar.h"
#include "prompts.h"
#include "samplearchive.h"

#include <QCoreApplication>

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
    const QString progdir = progdirFor(QCoreApplication::applicationDirPath());
    const QString arkivdir = findArchive(prompts, getfolder);

    const SampleInstall result = installSamples(sampleFolder(progdir), arkivdir);
    if (!result.copied.isEmpty())
        std::printf("Exempelövningarna finns nu i %s (%lld nya filer).\n", qPrintable(arkivdir),
                    qlonglong(result.copied.size()));
    for (const QString &failure : result.failed)
        std::fprintf(stderr, "mirvalden-samples: %s\n", qPrintable(failure));
    return result.failed.isEmpty() ? 0 : 1;
}
