/*
 * Turns each question of the editor into a modal dialog and its buttons into a plain answer for
 * the caller, who waits until the teacher is done. Five dialogs are made with the object, others
 * at first use and then kept, while message boxes and the dialogs for opening files are made for
 * each call. A reused dialog that shows data is loaded before exec, and a choice is read only
 * after Accepted, so cancelling leaves the caller's values alone.
 */
#include "dialogprompts.h"

#include "duplicateworddialog.h"
#include "exercisefontdialog.h"
#include "exercisesettingsdialog.h"
#include "filemask.h"
#include "importsummarydialog.h"
#include "introductiontextdialog.h"
#include "mediaplacementdialog.h"
#include "openfiledialog.h"
#include "picturechooserdialog.h"
#include "printchoicedialog.h"
#include "savefiledialog.h"
#include "searchdialog.h"
#include "soundchooserdialog.h"
#include "unconvertedcharactersdialog.h"
#include "wordlistimportdialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

// The initialisers use the parameter parent, not the member of the same name, which is declared
// after the dialogs and is not yet set when they are made. The parent widget owns the dialogs, so
// there is no delete for them here.
DialogPrompts::DialogPrompts(QWidget *parent)
    : copybox(new DuplicateWordDialog(parent))
    , charbox(new UnconvertedCharactersDialog(parent))
    , varbox(new MediaPlacementDialog(parent))
    , inst(new ExerciseSettingsDialog(parent))
    , prchoice(new PrintChoiceDialog(parent))
    , parent(parent)
    , boxes(QStringLiteral("Veltrako"), parent)
{ }

void DialogPrompts::beep()
{
    QApplication::beep();
}

namespace {

// The answer comes from comparing clickedButton() with the buttons added, since exec() gives no
// standard button code for custom ones. Escape presses Avbryt, and whatever is neither Ja nor Nej
// ends as Cancel, so a dismissed box is not taken for consent.
EditorPrompts::Answer askThreeWay(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                  const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Nej"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Avbryt"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return EditorPrompts::Answer::Yes;
    return box.clickedButton() == no ? EditorPrompts::Answer::No : EditorPrompts::Answer::Cancel;
}

} // namespace

EditorPrompts::Answer DialogPrompts::askSaveChanges(const QString &text)
{
    return askThreeWay(parent, QMessageBox::Question, QStringLiteral("Bekräfta"), lines(text));
}

EditorPrompts::Answer DialogPrompts::askWarningWithCancel(const QString &text)
{
    QApplication::beep();
    return askThreeWay(parent, QMessageBox::Warning, QStringLiteral("Varning"), lines(text));
}

bool DialogPrompts::askWarning(const QString &text)
{
    QApplication::beep();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Varning"), lines(text),
                    QMessageBox::NoButton, parent);
    // No escape button is set: Nej is the one button with a no or reject role, so Qt lets Escape
    // press it. Another such button would make setEscapeButton necessary, as in
    // askWarningForEachFile.
    QPushButton *yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("&Nej"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

EditorPrompts::EachFileAnswer DialogPrompts::askWarningForEachFile(const QString &text)
{
    QApplication::beep();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Varning"), lines(text),
                    QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Nej"), QMessageBox::NoRole);
    // The mnemonics must differ within the box: J and N belong to the plain answers, so these two
    // use A and L.
    QPushButton *yesToAll = box.addButton(QStringLiteral("Ja till &alla"), QMessageBox::YesRole);
    QPushButton *noToAll = box.addButton(QStringLiteral("Nej till a&lla"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Two buttons have NoRole, so Qt could not choose between them for Escape. Escape refuses this
    // one file and leaves the question open for the next.
    box.setEscapeButton(no);
    box.exec();
    if (box.clickedButton() == yesToAll)
        return EachFileAnswer::YesToAll;
    if (box.clickedButton() == noToAll)
        return EachFileAnswer::NoToAll;
    return box.clickedButton() == yes ? EachFileAnswer::Yes : EachFileAnswer::No;
}

EditorPrompts::ChangedFileAnswer DialogPrompts::askChangedFile(const QString &text)
{
    QApplication::beep();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Varning"), lines(text),
                    QMessageBox::NoButton, parent);
    QPushButton *anyway = box.addButton(QStringLiteral("Spara ändå"), QMessageBox::AcceptRole);
    QPushButton *saveAs = box.addButton(QStringLiteral("Spara som..."), QMessageBox::ActionRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Avbryt"), QMessageBox::RejectRole);
    // The safe choice is the default: Return alone never overwrites the other teacher's work.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == anyway)
        return ChangedFileAnswer::SaveAnyway;
    return box.clickedButton() == saveAs ? ChangedFileAnswer::SaveAs : ChangedFileAnswer::Cancel;
}

QString DialogPrompts::chooseSaveFile(const QString &folder, const QString &proposedName)
{
    // The dialog is told not to ask about overwriting, so choosing an existing file brings no such
    // question from this call.
    return askSaveFileName(parent,
                           {.title = QStringLiteral("Spara övning"),
                            .folder = folder,
                            .proposedName = proposedName,
                            .nameFilters = {fileDialogNameFilter(
                                QStringLiteral("Mirvalden för Windows"), QStringLiteral("*.mvx"))},
                            .defaultSuffix = QStringLiteral("mvx"),
                            .confirmOverwrite = false})
        .path;
}

QString DialogPrompts::chooseOpenFile(const QString &folder)
{
    OpenFileDialog dialog(parent, QStringLiteral("Hämta övning"), folder,
                          {{QStringLiteral("Mirvalden för Windows"), {QStringLiteral("mvx")}},
                           {QStringLiteral("Mirvalden för DOS"), {QStringLiteral("mvd")}}});
    return dialog.run();
}

QString DialogPrompts::chooseMediaFile(MediaKind kind, const QString &currentFile,
                                       const ProgramFolders &folders)
{
    // A reference to the member pointer, so the chooser made below is stored there and the next
    // call for the same kind reuses it. folders matters only when the chooser is made.
    MediaChooserDialog *&chooser = kind == MediaKind::Sound ? soundChooser : pictureChooser;
    if (!chooser) {
        if (kind == MediaKind::Sound)
            chooser = new SoundChooserDialog(folders, *this, parent);
        else
            chooser = new PictureChooserDialog(folders.archiveDir, *this, parent);
        // Connected once, when the chooser is made; connecting at every call would open the help
        // several times for one press. The lambda reads showHelp when help is asked for, so a
        // handler set later still works.
        QObject::connect(chooser, &MediaChooserDialog::helpRequested, chooser,
                         [this](int topic) { showHelp(topic); });
    }
    return chooser->choose(currentFile);
}

bool DialogPrompts::changeDuplicate(const QString &word)
{
    copybox->setWord(word);
    // Accepted comes from "Ändra ordet", so true means that the word is to be changed; "Behåll
    // ordet" and Escape give false.
    return copybox->exec() == QDialog::Accepted;
}

void DialogPrompts::showBadCharacters()
{
    charbox->exec();
}

bool DialogPrompts::placeMedia(SaveOptions &options, bool hasSound, bool hasPicture)
{
    varbox->activate(hasSound, hasPicture);
    if (varbox->exec() != QDialog::Accepted) {
        // Every way out but accept comes here, Escape included, so the reused dialog drops the
        // refused choices. options is not touched before apply.
        varbox->restore();
        return false;
    }
    varbox->apply(options, hasSound, hasPicture);
    return true;
}

std::optional<PrintChoice> DialogPrompts::choosePrintout(bool hasSound, bool hasPicture)
{
    prchoice->activate(hasSound, hasPicture);
    if (prchoice->exec() != QDialog::Accepted)
        return std::nullopt;
    return prchoice->choice();
}

bool DialogPrompts::editSettings(ExerciseSettings &settings, QString &speechLanguage,
                                 const SettingsView &view)
{
    // Both loads come before exec and both results are read after Accepted, so a cancelled dialog
    // changes neither settings nor speechLanguage.
    inst->load(settings, view);
    inst->loadSpeechLanguage(speechLanguage);
    if (inst->exec() != QDialog::Accepted)
        return false;
    inst->store(settings);
    speechLanguage = inst->speechLanguage();
    return true;
}

std::optional<SearchRequest> DialogPrompts::askSearch(const QString &text)
{
    if (!searchDialog) {
        searchDialog = new SearchDialog(parent);
        QObject::connect(searchDialog, &SearchDialog::helpRequested, searchDialog,
                         [this](int topic) { showHelp(topic); });
    }
    searchDialog->activate(text);
    if (searchDialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return SearchRequest{searchDialog->searchText(), searchDialog->field()};
}

QString DialogPrompts::chooseWordListFile(const QString &folder)
{
    // The first filter takes its suffixes from wordListSuffixes and the others name theirs here;
    // "txt" and "tsv" share the filter for text with tabs.
    OpenFileDialog dialog(
        parent, QStringLiteral("Importera ordlista"), folder,
        {{QStringLiteral("Ordlistor"), wordListSuffixes},
         {QStringLiteral("Kalkylark, CSV"), {QStringLiteral("csv")}},
         {QStringLiteral("Text med tabbar"), {QStringLiteral("txt"), QStringLiteral("tsv")}},
         {QStringLiteral("KWordQuiz och Parley, KVTML"), {QStringLiteral("kvtml")}}});
    return dialog.run();
}

std::optional<ImportChoice> DialogPrompts::chooseImportColumns(const WordListTable &table,
                                                               const QString &fileName)
{
    if (!importDialog) {
        importDialog = new WordListImportDialog(parent);
        // Help opened from the dialog stays usable while the dialog waits.
        QObject::connect(importDialog, &WordListImportDialog::helpRequested, importDialog,
                         [this](int topic) { showHelp(topic); });
    }
    // The dialog is given the file name without its folder: "listor/djur.csv" becomes "djur.csv".
    // The table is loaded at every call because the dialog is reused.
    importDialog->load(table, QFileInfo(fileName).fileName());
    if (importDialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return importDialog->choice();
}

void DialogPrompts::showImportSummary(const ImportSummary &summary)
{
    if (!importSummary)
        importSummary = new ImportSummaryDialog(parent);
    importSummary->load(summary);
    importSummary->exec();
}
