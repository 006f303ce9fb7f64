// How the editor's logic asks the teacher in the middle of an operation: the message boxes of
// the shared Prompts, the three-way questions, the file dialogs and the editor's own modal
// dialogs. The main window answers with real dialogs; tests answer from a script.
#pragma once

#include "exercise.h"
#include "exercisefile.h"
#include "programfolders.h"
#include "printlayout.h"
#include "prompts.h"
#include "wordlistimport.h"
#include "wordsearch.h"

#include <QString>

#include <optional>

// Where saving puts the media, as the media placement dialog sets it.
struct SaveOptions
{
    bool soundsToArchive = true;
    bool warnSounds = true;
    bool deleteOriginalSounds = false;
    bool picturesToArchive = true;
    bool warnPictures = true;
    bool deleteOriginalPictures = false;
    bool operator==(const SaveOptions &) const = default;
};

// What the settings dialog shows beside the settings themselves.
struct SettingsView
{
    QString exerciseName; // without folder
    int wordCount = 0;
    bool hasClue = false;
    bool hasTip = false;
};

// What the search dialog asks for.
struct SearchRequest
{
    QString text; // in capitals
    SearchField field = SearchField::Word;
};

class EditorPrompts : public Prompts
{
public:
    enum class Answer { Yes, No, Cancel };
    enum class ChangedFileAnswer { SaveAnyway, SaveAs, Cancel };
    enum class EachFileAnswer { Yes, No, YesToAll, NoToAll };

    virtual void beep() = 0;
    // "      Spara gjorda ändringar?" with a confirmation icon and Ja, Nej, Avbryt.
    virtual Answer askSaveChanges(const QString &text) = 0;
    // A warning with Ja, Nej and Avbryt.
    virtual Answer askWarningWithCancel(const QString &text) = 0;
    // A warning with Ja and Nej; true for Ja.
    virtual bool askWarning(const QString &text) = 0;
    // A warning asked about each of several files in turn, with Ja, Nej, "Ja till alla" and
    // "Nej till alla".
    virtual EachFileAnswer askWarningForEachFile(const QString &text) = 0;
    // A warning that the file to be saved over was changed by someone else, with "Spara ändå",
    // "Spara som..." and "Avbryt".
    virtual ChangedFileAnswer askChangedFile(const QString &text) = 0;

    // File dialogs; "" when cancelled.
    virtual QString chooseSaveFile(const QString &folder, const QString &proposedName) = 0;
    virtual QString chooseOpenFile(const QString &folder) = 0;
    // The sound or picture chooser for a word whose file is currentFile; the file the word
    // gets, put in the archive of folders when it was not there, or "" when cancelled.
    virtual QString chooseMediaFile(MediaKind kind, const QString &currentFile,
                                    const ProgramFolders &folders) = 0;

    // The duplicate-word dialog; true for "Ändra ordet", false for "Behåll ordet".
    virtual bool changeDuplicate(const QString &word) = 0;
    // The information box about characters a DOS import could not convert.
    virtual void showBadCharacters() = 0;
    // The media placement dialog; true for "Spara övningen".
    virtual bool placeMedia(SaveOptions &options, bool hasSound, bool hasPicture) = 0;
    // The settings dialog; true for "Ok", which has then updated settings and the speech
    // language (espeak-ng's code, kept beside the exercise file rather than in it).
    virtual bool editSettings(ExerciseSettings &settings, QString &speechLanguage,
                              const SettingsView &view) = 0;
    // The printout's choice of what goes beside the words; nothing when cancelled.
    virtual std::optional<PrintChoice> choosePrintout(bool hasSound, bool hasPicture) = 0;
    // The search dialog, its box showing text; nothing when cancelled.
    virtual std::optional<SearchRequest> askSearch(const QString &text) = 0;

    // The file dialog for a word list to import; "" when cancelled.
    virtual QString chooseWordListFile(const QString &folder) = 0;
    // The import dialog over the word list read from fileName: which of its columns become
    // which fields, and whether the words are added or replace the exercise's; nothing when
    // cancelled.
    virtual std::optional<ImportChoice> chooseImportColumns(const WordListTable &table,
                                                            const QString &fileName) = 0;
    // What an import brought in and what it left out, in one box.
    virtual void showImportSummary(const ImportSummary &summary) = 0;
};
