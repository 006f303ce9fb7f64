#include "programfiles.h"

#include "filehelpers.h"
#include "inifile.h"

#include <QFile>

#include <functional>

namespace {

namespace ini {
const QString directories = QStringLiteral("Directories");
const QString settings = QStringLiteral("Settings");
const QString alternative = QStringLiteral("Alternative");
const QString openDirectory = QStringLiteral("OpenDirectory");
const QString saveDirectory = QStringLiteral("SaveDirectory");
const QString playerOpenDirectory = QStringLiteral("Opendirectory");
const QString font = QStringLiteral("Font");
const QString sound = QStringLiteral("Sound");
const QString animate = QStringLiteral("Animate");
const QString soundSection = QStringLiteral("Ljud");
const QString recordingDevice = QStringLiteral("Inspelningsenhet");
const QString ourSettings = QStringLiteral("Inställningar");
const QString startUpBox = QStringLiteral("Startruta");
const QString no = QStringLiteral("NEJ");
const QString yes = QStringLiteral("JA");
} // namespace ini

const QString editorWriteTestName = QStringLiteral("WRTEST.TMP");
const QString playerWriteTestName = QStringLiteral("$WRTEST.$");

QString settingsFileName(Program program)
{
    return program == Program::Editor ? editorSettingsFileName : playerSettingsFileName;
}

QString writeTestName(Program program)
{
    return program == Program::Editor ? editorWriteTestName : playerWriteTestName;
}

} // namespace

void readEditorSettings(Globvar &globvar)
{
    const IniFile file(globvar.workdir + editorSettingsFileName);
    const QString exercises = globvar.exerciseFolder();
    globvar.opendir = file.readString(ini::directories, ini::openDirectory, exercises);
    globvar.savedir = file.readString(ini::directories, ini::saveDirectory, exercises);
}

PlayerOptions readPlayerSettings(Globvar &globvar)
{
    const IniFile file(globvar.workdir + playerSettingsFileName);
    globvar.opendir = file.readString(ini::settings, ini::playerOpenDirectory,
                                      globvar.progdir + QStringLiteral("Övningar"));
    PlayerOptions options;
    options.sound = file.readBool(ini::alternative, ini::sound, true);
    options.animate = file.readBool(ini::alternative, ini::animate, true);
    return options;
}

bool startUpBoxWanted(const Globvar &globvar, Program program)
{
    const IniFile file(globvar.workdir + settingsFileName(program));
    const QString value = file.readString(ini::ourSettings, ini::startUpBox, QString());
    return value.compare(ini::no, Qt::CaseInsensitive) != 0;
}

QString readRecordingDevice(const Globvar &globvar)
{
    const IniFile file(globvar.workdir + editorSettingsFileName);
    return file.readString(ini::soundSection, ini::recordingDevice, QString());
}

bool writeRecordingDevice(const Globvar &globvar, const QString &deviceId)
{
    IniFile file(globvar.workdir + editorSettingsFileName);
    file.writeString(ini::soundSection, ini::recordingDevice, deviceId);
    return file.save();
}

bool writeTestPasses(const QString &testFilePath)
{
    QFile test(testFilePath);
    if (!test.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    test.close();
    return test.remove();
}

namespace {

// Writes settings keys only when a file can be made in the working folder first; a full or
// read-only folder then keeps the settings file it has.
bool writeSettingsAfterTest(const Globvar &globvar, const QString &testFileName,
                            const QString &settingsFileName,
                            const std::function<void(IniFile &)> &writeKeys)
{
    if (!writeTestPasses(globvar.workdir + testFileName))
        return false;
    IniFile file(globvar.workdir + settingsFileName);
    writeKeys(file);
    return file.save();
}

} // namespace

bool writeStartUpBoxWanted(const Globvar &globvar, Program program, bool wanted)
{
    return writeSettingsAfterTest(globvar, writeTestName(program), settingsFileName(program),
                                  [wanted](IniFile &file) {
                                      file.writeString(ini::ourSettings, ini::startUpBox,
                                                       wanted ? ini::yes : ini::no);
                                  });
}

bool closeDownEditorFiles(const Globvar &globvar)
{
    const bool written = writeSettingsAfterTest(
        globvar, editorWriteTestName, editorSettingsFileName, [&globvar](IniFile &file) {
            file.writeString(ini::directories, ini::openDirectory, globvar.opendir);
            file.writeString(ini::directories, ini::saveDirectory, globvar.savedir);
            file.writeString(ini::settings, ini::font, globvar.basefont);
        });
    QFile::remove(globvar.workdir + editorStoreFileName);
    QFile::remove(globvar.workdir + editorMemoFileName);
    return written;
}

bool closeDownPlayerFiles(const Globvar &globvar, const PlayerOptions &options)
{
    // The write test is made where the settings go: an installed program folder is never
    // writable here, and testing it would lose every setting.
    const bool written = writeSettingsAfterTest(
        globvar, playerWriteTestName, playerSettingsFileName, [&](IniFile &file) {
            file.writeString(ini::settings, ini::font, globvar.basefont);
            file.writeBool(ini::alternative, ini::sound, options.sound);
            file.writeBool(ini::alternative, ini::animate, options.animate);
        });
    QFile::remove(globvar.workdir + resultsLogFileName);
    if (globvar.workdir != globvar.progdir)
        deleteFilesIgnoringCase(globvar.workdir, playerWorkingCopies());
    return written;
}

QStringList playerWorkingCopies()
{
    return {
        QStringLiteral("pling.wav"),   QStringLiteral("klick.wav"), QStringLiteral("yahoo.wav"),
        QStringLiteral("oh_nej.wav"),  QStringLiteral("sorry.wav"), QStringLiteral("fanfar.wav"),
        QStringLiteral("Applaud.wav"), QStringLiteral("Bang.wav"),  QStringLiteral("Clap.wav"),
        QStringLiteral("mirv1.gif"),   QStringLiteral("mirv2.gif"), QStringLiteral("mirv3.gif"),
        QStringLiteral("mirv4.gif"),   QStringLiteral("mirv5.gif"), QStringLiteral("mirv6.gif")};
}
