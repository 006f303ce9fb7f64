/*
 * Loads and saves the settings of an editor and a player, and clears their leftovers at close.
 * File names are joined straight onto workDir and dataDir, so the folders must be found, with
 * their trailing separators, before these functions run. Reading puts openDir, and for the editor
 * saveDir, into the shared ProgramFolders, and the editor's close-down stores both from there. The
 * writers other than writeRecordingDevice hand a lambda to writeSettingsAfterTest, which tries the
 * folder before it touches the settings.
 */
#include "programfiles.h"

#include "filehelpers.h"
#include "inifile.h"

#include <QFile>

#include <functional>

namespace {

namespace ini {
// These section and key names are what users' files contain: after a change here a stored value is
// no longer found and the default takes its place.
const QString directories = QStringLiteral("Directories");
const QString settings = QStringLiteral("Settings");
const QString alternative = QStringLiteral("Alternative");
const QString openDirectory = QStringLiteral("OpenDirectory");
const QString saveDirectory = QStringLiteral("SaveDirectory");
const QString playerOpenDirectory = QStringLiteral("Opendirectory");
const QString font = QStringLiteral("Font");
const QString sound = QStringLiteral("Sound");
const QString animate = QStringLiteral("Animate");
const QString dueWordsFirst = QStringLiteral("RepeteraOrd");
const QString learnerName = QStringLiteral("Elev");
const QString soundSection = QStringLiteral("Ljud");
const QString recordingDevice = QStringLiteral("Inspelningsenhet");
const QString ourSettings = QStringLiteral("Inställningar");
const QString startUpBox = QStringLiteral("Startruta");
const QString no = QStringLiteral("NEJ");
const QString yes = QStringLiteral("JA");
} // namespace ini

const QString editorWriteTestName = QStringLiteral("WRTEST.TMP");
const QString playerWriteTestName = QStringLiteral("$WRTEST.$");

// Tests for Editor alone, so a third Program value would silently share the player's files;
// writeTestName works the same way.
QString settingsFileName(Program program)
{
    return program == Program::Editor ? editorSettingsFileName : playerSettingsFileName;
}

QString writeTestName(Program program)
{
    return program == Program::Editor ? editorWriteTestName : playerWriteTestName;
}

} // namespace

void readEditorSettings(ProgramFolders &programFolders)
{
    const IniFile file(programFolders.workDir + editorSettingsFileName);
    // Built from archiveDir, which must therefore be set by now; it serves as the default for both
    // folders.
    const QString exercises = programFolders.exerciseFolder();
    programFolders.openDir = file.readString(ini::directories, ini::openDirectory, exercises);
    programFolders.saveDir = file.readString(ini::directories, ini::saveDirectory, exercises);
}

PlayerOptions readPlayerSettings(ProgramFolders &programFolders)
{
    const IniFile file(programFolders.workDir + playerSettingsFileName);
    // With dataDir "/usr/share/mirvalden/" the default becomes "/usr/share/mirvalden/Övningar",
    // unlike the editor's, which lies in the archive.
    programFolders.openDir = file.readString(ini::settings, ini::playerOpenDirectory,
                                      programFolders.dataDir + QStringLiteral("Övningar"));
    PlayerOptions options;
    // The three defaults repeat the initialisers in PlayerOptions; change them together, or a
    // missing key and a fresh PlayerOptions will disagree.
    options.sound = file.readBool(ini::alternative, ini::sound, true);
    options.animate = file.readBool(ini::alternative, ini::animate, true);
    options.dueWordsFirst = file.readBool(ini::alternative, ini::dueWordsFirst, false);
    // Tidied on reading too, so an entry edited by hand gives the same name that writeLearnerName
    // would have stored.
    options.learnerName = tidyLearnerName(file.readString(ini::ourSettings, ini::learnerName, {}));
    return options;
}

bool startUpBoxWanted(const ProgramFolders &programFolders, Program program)
{
    const IniFile file(programFolders.workDir + settingsFileName(program));
    const QString value = file.readString(ini::ourSettings, ini::startUpBox, QString());
    // Only "NEJ", in either case, turns the box off: "nej" gives false, while a missing key reads
    // as "" and gives true, as does a misspelt value.
    return value.compare(ini::no, Qt::CaseInsensitive) != 0;
}

QString readRecordingDevice(const ProgramFolders &programFolders)
{
    const IniFile file(programFolders.workDir + editorSettingsFileName);
    return file.readString(ini::soundSection, ini::recordingDevice, QString());
}

bool writeRecordingDevice(const ProgramFolders &programFolders, const QString &deviceId)
{
    IniFile file(programFolders.workDir + editorSettingsFileName);
    file.writeString(ini::soundSection, ini::recordingDevice, deviceId);
    return file.save();
}

// Truncate empties a file that already has this name and remove() then deletes it, so the test
// name must never be one that holds data. A folder where the file can be made but not deleted
// fails the test as well.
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
bool writeSettingsAfterTest(const ProgramFolders &programFolders, const QString &testFileName,
                            const QString &settingsFileName,
                            const std::function<void(IniFile &)> &writeKeys)
{
    if (!writeTestPasses(programFolders.workDir + testFileName))
        return false;
    IniFile file(programFolders.workDir + settingsFileName);
    // Runs before this function returns, so the callers' lambdas may capture their arguments by
    // reference.
    writeKeys(file);
    return file.save();
}

} // namespace

bool writeStartUpBoxWanted(const ProgramFolders &programFolders, Program program, bool wanted)
{
    return writeSettingsAfterTest(programFolders, writeTestName(program), settingsFileName(program),
                                  [wanted](IniFile &file) {
                                      file.writeString(ini::ourSettings, ini::startUpBox,
                                                       wanted ? ini::yes : ini::no);
                                  });
}

// Works on single UTF-16 units. Half of a surrogate pair is not printable, so a character stored
// as a pair, such as an emoji, turns into spaces; "Klass\n 3b" becomes "Klass  3b" and then "Klass
// 3b".
QString tidyLearnerName(const QString &typed)
{
    QString name;
    for (const QChar c : typed)
        name += c.isPrint() ? c : QChar(u' ');
    // Spaces are collapsed before the cut so that they don't use up the limit. The cut can itself
    // leave a space last: 59 letters, a space and another word are cut to 60 characters, and
    // trimmed() brings that to 59.
    return name.simplified().left(learnerNameLimit).trimmed();
}

bool writeLearnerName(const ProgramFolders &programFolders, const QString &learnerName)
{
    return writeSettingsAfterTest(programFolders, playerWriteTestName, playerSettingsFileName,
                                  [&learnerName](IniFile &file) {
                                      file.writeString(ini::ourSettings, ini::learnerName,
                                                       tidyLearnerName(learnerName));
                                  });
}

bool closeDownEditorFiles(const ProgramFolders &programFolders)
{
    const bool written = writeSettingsAfterTest(
        programFolders, editorWriteTestName, editorSettingsFileName, [&programFolders](IniFile &file) {
            // Stores whatever the two folders hold now, so readEditorSettings must have run
            // earlier, or empty strings could replace the saved ones.
            file.writeString(ini::directories, ini::openDirectory, programFolders.openDir);
            file.writeString(ini::directories, ini::saveDirectory, programFolders.saveDir);
            file.writeString(ini::settings, ini::font, programFolders.basefont);
        });
    // Outside the lambda, so the files go even when the settings could not be written; a file that
    // isn't there merely makes remove() return false, which is ignored.
    QFile::remove(programFolders.workDir + editorStoreFileName);
    QFile::remove(programFolders.workDir + editorMemoFileName);
    return written;
}

bool closeDownPlayerFiles(const ProgramFolders &programFolders, const PlayerOptions &options)
{
    // The write test is made where the settings go: an installed program folder is never
    // writable here, and testing it would lose every setting.
    const bool written = writeSettingsAfterTest(
        programFolders, playerWriteTestName, playerSettingsFileName, [&](IniFile &file) {
            // The learner's name is left out because writeLearnerName stores it on its own;
            // options.learnerName has no effect here.
            file.writeString(ini::settings, ini::font, programFolders.basefont);
            file.writeBool(ini::alternative, ini::sound, options.sound);
            file.writeBool(ini::alternative, ini::animate, options.animate);
            file.writeBool(ini::alternative, ini::dueWordsFirst, options.dueWordsFirst);
        });
    QFile::remove(programFolders.workDir + resultsLogFileName);
    // When both folders are the same, these names would be the installed originals rather than
    // copies, and deleting them would strip the program of its sounds and pictures.
    if (programFolders.workDir != programFolders.dataDir)
        deleteFilesIgnoringCase(programFolders.workDir, playerWorkingCopies());
    return written;
}

// A name added here is deleted from workDir at close, so list only files that can be copied there
// again.
QStringList playerWorkingCopies()
{
    return {
        QStringLiteral("pling.wav"),   QStringLiteral("klick.wav"), QStringLiteral("yahoo.wav"),
        QStringLiteral("oh_nej.wav"),  QStringLiteral("sorry.wav"), QStringLiteral("fanfar.wav"),
        QStringLiteral("Applaud.wav"), QStringLiteral("Bang.wav"),  QStringLiteral("Clap.wav"),
        QStringLiteral("mirv1.gif"),   QStringLiteral("mirv2.gif"), QStringLiteral("mirv3.gif"),
        QStringLiteral("mirv4.gif"),   QStringLiteral("mirv5.gif"), QStringLiteral("mirv6.gif")};
}
