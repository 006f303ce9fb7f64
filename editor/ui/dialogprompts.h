// The editor's prompts answered by the teacher: Swedish message boxes, the file dialogs and the
// editor's own modal dialogs, each created once and reused.
#pragma once

#include "editorprompts.h"
#include "messageboxprompts.h"

#include <functional>

class QWidget;
class DuplicateWordDialog;
class ExerciseSettingsDialog;
class MediaPlacementDialog;
class PrintChoiceDialog;
class SearchDialog;
class MediaChooserDialog;
class UnconvertedCharactersDialog;
class WordListImportDialog;
class ImportSummaryDialog;

// Message and question texts pass through lines() on their way to a box, so callers break lines
// with a lone "\r"; "\r\n" would give two line breaks. The parent widget owns the dialogs and this
// class does not delete them, so the prompts cannot be used once that widget is gone.
class DialogPrompts : public EditorPrompts
{
public:
    explicit DialogPrompts(QWidget *parent);

    void message(const QString &text) override { boxes.message(lines(text)); }
    void inform(const QString &text) override { boxes.inform(lines(text)); }
    void warn(const QString &text) override { boxes.warn(lines(text)); }
    void error(const QString &text) override { boxes.error(lines(text)); }
    bool confirm(const QString &text) override { return boxes.confirm(lines(text)); }
    void beep() override;
    Answer askSaveChanges(const QString &text) override;
    Answer askWarningWithCancel(const QString &text) override;
    // True only when Ja is pressed; dismissing the box counts as no.
    bool askWarning(const QString &text) override;
    EachFileAnswer askWarningForEachFile(const QString &text) override;
    ChangedFileAnswer askChangedFile(const QString &text) override;
    QString chooseSaveFile(const QString &folder, const QString &proposedName) override;
    QString chooseOpenFile(const QString &folder) override;
    QString chooseMediaFile(MediaKind kind, const QString &currentFile,
                            const ProgramFolders &folders) override;
    // True when the word is to be changed, false when the duplicate is kept.
    bool changeDuplicate(const QString &word) override;
    void showBadCharacters() override;
    // False means cancelled, with options as they were, so the caller can give up the save.
    bool placeMedia(SaveOptions &options, bool hasSound, bool hasPicture) override;
    bool editSettings(ExerciseSettings &settings, QString &speechLanguage,
                      const SettingsView &view) override;
    // Empty when the teacher cancels, as with askSearch and chooseImportColumns.
    std::optional<PrintChoice> choosePrintout(bool hasSound, bool hasPicture) override;
    std::optional<SearchRequest> askSearch(const QString &text) override;
    QString chooseWordListFile(const QString &folder) override;
    std::optional<ImportChoice> chooseImportColumns(const WordListTable &table,
                                                    const QString &fileName) override;
    void showImportSummary(const ImportSummary &summary) override;

    // The constructor makes these five, so they can be used from the start; the pointers below
    // that begin as nullptr must be checked first.
    DuplicateWordDialog *copybox;
    UnconvertedCharactersDialog *charbox;
    MediaPlacementDialog *varbox;
    ExerciseSettingsDialog *inst;
    PrintChoiceDialog *prchoice;
    // Made when first asked for: they read folders and start the sound system.
    MediaChooserDialog *soundChooser = nullptr;
    MediaChooserDialog *pictureChooser = nullptr;
    // Null until askSearch makes it; the two after it wait in the same way for chooseImportColumns
    // and showImportSummary.
    SearchDialog *searchDialog = nullptr;
    WordListImportDialog *importDialog = nullptr;
    ImportSummaryDialog *importSummary = nullptr;
    // Where the dialogs' "Hjälp" goes.
    std::function<void(int)> showHelp = [](int) {};

private:
    // Texts break their lines with "\r", as message boxes have always shown them.
    static QString lines(QString text) { return text.replace(u'\r', u'\n'); }

    QWidget *parent;
    // Shows the plain messages and confirm; the save and warning questions build their own boxes
    // on parent.
    MessageBoxPrompts boxes;
};
