// Editor prompts for tests: record what the teacher was shown and answer from a script.
#pragma once

#include "editorprompts.h"
#include "mediaarchive.h"

#include <QList>
#include <QMetaType>
#include <QStringList>

#include <functional>

class ScriptedEditorPrompts : public EditorPrompts
{
public:
    QStringList shown; // every text and dialog shown, prefixed with its kind
    QList<Answer> answers; // the three-way questions, in order; none left: Avbryt
    QList<bool> yesNo; // confirm() and askWarning(), in order; none left: Nej
    // The questions asked about each file in turn, shown as a warning: these answers first, then
    // Ja or Nej from yesNo.
    QList<EachFileAnswer> eachFileAnswers;
    QList<ChangedFileAnswer> changedFileAnswers; // in order; none left: Avbryt
    QStringList files; // file dialogs, in order; none left: cancelled
    QList<bool> duplicateAnswers; // true: "Ändra ordet"; none left: "Behåll ordet"
    bool placeMediaAnswer = true;
    std::function<void(SaveOptions &)> setOptions; // what the teacher ticks in the dialog
    std::optional<PrintChoice> printChoice = PrintChoice::Clue; // nothing: "Avbryt"
    QList<SearchRequest> searches; // the search dialog's answers, in order; none left: "Avbryt"
    // The import dialog: the teacher's choice, nothing for "Avbryt".
    std::optional<ImportChoice> importChoice = ImportChoice{.clueColumn = 1};
    QStringList lastImportColumns; // the column titles the import dialog showed
    std::function<void()> whileImportDialogWaits; // what else happens while it is open
    bool settingsAnswer = true;
    std::function<void(ExerciseSettings &)> setSettings;
    SettingsView lastSettingsView;
    QString lastSpeechLanguage; // as the settings dialog was shown it
    QString chosenSpeechLanguage; // what "Ok" gives; empty: left as it was
    int beeps = 0;

    void message(const QString &text) override { shown << QStringLiteral("message: ") + text; }
    void inform(const QString &text) override { shown << QStringLiteral("inform: ") + text; }
    void warn(const QString &text) override { shown << QStringLiteral("warn: ") + text; }
    void error(const QString &text) override { shown << QStringLiteral("error: ") + text; }
    bool confirm(const QString &text) override
    {
        shown << QStringLiteral("confirm: ") + text;
        return yesNo.isEmpty() ? false : yesNo.takeFirst();
    }
    void beep() override { ++beeps; }
    Answer askSaveChanges(const QString &text) override
    {
        shown << QStringLiteral("ask: ") + text;
        return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
    }
    Answer askWarningWithCancel(const QString &text) override { return askSaveChanges(text); }
    bool askWarning(const QString &text) override
    {
        shown << QStringLiteral("warning: ") + text;
        return yesNo.isEmpty() ? false : yesNo.takeFirst();
    }
    EachFileAnswer askWarningForEachFile(const QString &text) override
    {
        if (eachFileAnswers.isEmpty())
            return askWarning(text) ? EachFileAnswer::Yes : EachFileAnswer::No;
        shown << QStringLiteral("warning: ") + text;
        return eachFileAnswers.takeFirst();
    }
    ChangedFileAnswer askChangedFile(const QString &text) override
    {
        shown << QStringLiteral("changed: ") + text;
        return changedFileAnswers.isEmpty() ? ChangedFileAnswer::Cancel
                                            : changedFileAnswers.takeFirst();
    }
    QString chooseSaveFile(const QString &, const QString &proposed) override
    {
        shown << QStringLiteral("save dialog: ") + proposed;
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    QString chooseOpenFile(const QString &) override
    {
        shown << QStringLiteral("open dialog");
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    QString chooseMediaFile(MediaKind kind, const QString &, const ProgramFolders &folders) override
    {
        shown << QStringLiteral("media dialog: ") + archiveFolderFor(folders.archiveDir, kind);
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    bool changeDuplicate(const QString &word) override
    {
        shown << QStringLiteral("duplicate: ") + word;
        return duplicateAnswers.isEmpty() ? false : duplicateAnswers.takeFirst();
    }
    void showBadCharacters() override { shown << QStringLiteral("bad characters"); }
    bool placeMedia(SaveOptions &options, bool, bool) override
    {
        shown << QStringLiteral("place media");
        if (placeMediaAnswer && setOptions)
            setOptions(options);
        return placeMediaAnswer;
    }
    std::optional<SearchRequest> askSearch(const QString &text) override
    {
        shown << QStringLiteral("search dialog: ") + text;
        if (searches.isEmpty())
            return std::nullopt;
        return searches.takeFirst();
    }
    std::optional<PrintChoice> choosePrintout(bool, bool) override
    {
        shown << QStringLiteral("print choice");
        return printChoice;
    }
    QString chooseWordListFile(const QString &) override
    {
        shown << QStringLiteral("word list dialog");
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    std::optional<ImportChoice> chooseImportColumns(const WordListTable &table,
                                                    const QString &fileName) override
    {
        shown << QStringLiteral("import dialog: ") + fileName;
        lastImportColumns = columnTitles(table, importChoice && importChoice->firstRowIsHeading);
        if (whileImportDialogWaits)
            whileImportDialogWaits();
        return importChoice;
    }
    void showImportSummary(const ImportSummary &summary) override
    {
        shown << QStringLiteral("import summary: ") + summary.headline;
        for (const QString &line : summary.details)
            shown << QStringLiteral("left out: ") + line;
    }
    bool editSettings(ExerciseSettings &settings, QString &speechLanguage,
                      const SettingsView &view) override
    {
        shown << QStringLiteral("settings");
        lastSettingsView = view;
        lastSpeechLanguage = speechLanguage;
        if (settingsAnswer && setSettings)
            setSettings(settings);
        if (settingsAnswer && !chosenSpeechLanguage.isEmpty())
            speechLanguage = chosenSpeechLanguage;
        return settingsAnswer;
    }

    // The texts shown that start with prefix.
    QStringList shownStarting(const QString &prefix) const
    {
        QStringList found;
        for (const QString &s : shown) {
            if (s.startsWith(prefix))
                found << s;
        }
        return found;
    }
};

// Tables of tests hold scripts of answers.
Q_DECLARE_METATYPE(QList<EditorPrompts::Answer>)
