// Each program's own files in the working folder: its settings file, read at start-up and
// written at close after a write test, and the working files it deletes at close.
#pragma once

#include "programfolders.h"

#include <QString>
#include <QStringList>

inline const QString editorSettingsFileName = QStringLiteral("VELTRAKO.INI");
inline const QString playerSettingsFileName = QStringLiteral("MIRV.INI");
inline const QString editorStoreFileName = QStringLiteral("VELTO1.TMP");
inline const QString editorScratchFileName = QStringLiteral("VELTO2.TMP");
inline const QString editorMemoFileName = QStringLiteral("VELTO3.TMP");
inline const QString resultsLogFileName = QStringLiteral("RESULTAT.TMP");

// The player's options kept in its settings file.
struct PlayerOptions
{
    bool sound = true;
    bool animate = true;
    // "Repetera ord som behöver övas": a run asks the words the learner's memory needs first.
    bool dueWordsFirst = false;
    // Who practises ("Vem övar?"), also the name on printouts; "" for the account itself. Several
    // children may share one account, so the history is kept per name.
    QString learnerName;
    bool operator==(const PlayerOptions &) const = default;
};

// Start-up: "VELTRAKO.INI" gives openDir and saveDir (default: the archive's "Övningar").
void readEditorSettings(ProgramFolders &programFolders);
// Start-up: "MIRV.INI" gives openDir (default dataDir + "Övningar") and the options.
PlayerOptions readPlayerSettings(ProgramFolders &programFolders);

// A name as the player keeps it: control characters and runs of spaces become one space, no
// space at either end, at most learnerNameLimit characters. A settings file edited by hand or a
// pasted line break can then never add a line of its own to the file.
inline constexpr int learnerNameLimit = 60;
QString tidyLearnerName(const QString &typed);

// Writes who practises at once, after the write test, leaving the rest of "MIRV.INI" as it was,
// so that the name holds even when the player does not close normally. Returns whether it was
// written.
bool writeLearnerName(const ProgramFolders &programFolders, const QString &learnerName);

// Whether the program shows its start-up box. It is switched off for every start with
// "Startruta=NEJ" in the section "Inställningar" of the program's settings file, which a school
// can write or the user sets from the box itself; it is on otherwise.
bool startUpBoxWanted(const ProgramFolders &programFolders, Program program);
// Writes the choice at once, after the program's write test, leaving the rest of the file as it
// was; a folder that cannot be written keeps its file untouched. Returns whether it was written.
bool writeStartUpBoxWanted(const ProgramFolders &programFolders, Program program, bool wanted);

// The microphone the editor's recorder records from, by its device id; "" when the teacher has
// not chosen one. Written as soon as it is chosen, leaving the rest of "VELTRAKO.INI" as it was.
QString readRecordingDevice(const ProgramFolders &programFolders);
bool writeRecordingDevice(const ProgramFolders &programFolders, const QString &deviceId);

// Whether a file can be created in the folder; the test file is deleted again.
bool writeTestPasses(const QString &testFilePath);

// Close-down. Settings are written only when the write test passes; nothing is reported either
// way, and the rest of close-down still runs. Return whether the settings were written.
bool closeDownEditorFiles(const ProgramFolders &programFolders);
bool closeDownPlayerFiles(const ProgramFolders &programFolders, const PlayerOptions &options);

// The feedback sounds and pictures the player keeps as copies in its working folder.
QStringList playerWorkingCopies();
