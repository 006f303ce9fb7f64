// The editor's file commands over the working store: new, open and import, save and save as,
// and word lists brought in.
#include "exercisefilecommands.h"

#include "editordocument.h"
#include "exerciseopen.h"
#include "speechlanguagefile.h"
#include "speechlanguages.h"
#include "wordform.h"
#include "wordlistimport.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QStandardPaths>
#include <QWidget>

namespace {

const QString titlePrefix = QStringLiteral("Veltrako - ");

} // namespace

ExerciseFileCommands::ExerciseFileCommands(EditorDocument &document, WordForm &form,
                                           QWidget *window)
    : document(document)
    , form(form)
    , window(window)
{ }

// Callers write the boxes to the store first, so this sees the latest work. True means the pending
// command may go on: nothing was unsaved, the teacher answered no, or the save was written.
// Cancel, an empty file name and a failed save all give false.
bool ExerciseFileCommands::askToSaveUnsavedWork()
{
    // Unsaved work sits in two places: the document's flag, and the text in the focused box, which
    // may differ before the flag is set.
    if (!document.changed && !form.focusedFieldChanged())
        return true;
    EditorPrompts *prompts = document.prompts;
    prompts->beep();
    switch (prompts->askSaveChanges(QStringLiteral("      Spara gjorda ändringar?"))) {
    case EditorPrompts::Answer::No:
        return true;
    case EditorPrompts::Answer::Cancel:
        return false;
    case EditorPrompts::Answer::Yes:
        break;
    }
    const QString chosen =
        prompts->chooseSaveFile(document.folders.exerciseFolder(), saveNameToPropose());
    if (chosen.isEmpty())
        return false;
    // A save that was abandoned or failed keeps the work: the pending command stops.
    return saveTo(chosen);
}

QString ExerciseFileCommands::saveNameToPropose() const
{
    if (!document.proposedSaveName.isEmpty())
        return document.proposedSaveName;
    // The first word with something left after cleaning wins: "och/eller" is proposed as
    // "och-eller", while "..." shrinks to nothing and the next record is tried. With no usable
    // word the proposal is empty.
    for (const WordRecord &record : recordsAsShown()) {
        // A word is a name, not a path: a slash in it would point the dialog to a folder.
        QString name = record.word;
        name.replace(u'/', u'-');
        while (name.startsWith(u'.')) // nor a hidden file
            name.remove(0, 1);
        name = name.trimmed();
        if (!name.isEmpty())
            return name;
    }
    return {};
}

// Works on a copy, so the store is not touched. With three records and index 1, the second is
// replaced by the current record; at index 3, the new-word position, the current record is
// appended, but only if it holds something.
QList<WordRecord> ExerciseFileCommands::recordsAsShown() const
{
    QList<WordRecord> records = document.store.records();
    const int current = document.currentIndex;
    if (current < records.size())
        records[current] = document.currentRecord;
    else if (document.currentRecord != WordRecord{})
        records.append(document.currentRecord);
    return records;
}

// Hands the shown records to the save dialogs, then brings document, store, form and title in line
// with the outcome. The return value tells only whether the file was written, and that decides
// whether a waiting new or open command goes on.
bool ExerciseFileCommands::saveTo(const QString &path)
{
    SaveRequest request;
    request.filnamn = path;
    request.skipExistingCheck = skipExistingCheck;
    request.records = recordsAsShown();
    request.flags = document.flags;
    request.archiveDir = document.folders.archiveDir;
    request.wordCount = document.wordCount;
    request.known = document.savedFile;
    request.speechLanguage = document.speechLanguage;
    const SaveResult result =
        saveExerciseWithDialogs(request, document.settings, document.saveOptions, *document.prompts);
    // The editor can be closed down while the save's dialogs are up; the form and the document are
    // then left alone and only the outcome is passed back.
    if (document.closedDown)
        return result.written;
    // Reaching the writing and succeeding are separate. A failed write still keeps the chosen
    // language and folder and puts the tried file in the title, but the document's name, snapshot
    // and changed flag stay as they were.
    if (result.reachedWriting) {
        document.speechLanguage = result.speechLanguage;
        document.folders.saveDir = QFileInfo(result.fileName).absolutePath();
        if (result.written) {
            document.fileName = result.fileName;
            // The editor's own save is no change by someone else.
            document.savedFile = snapshotOfFile(result.fileName);
            document.changed = false;
            if (!document.store.reset(result.storeRecords))
                document.reportStoreFailure();
            // Saving leaves out records with nothing in them; the list follows the store, and the
            // word shown stays the same word.
            int kept = 0;
            // Counts the non-empty records before the current one, which gives its row once the
            // empty ones are gone. With A, empty, B and index 2 the count is 1, and B is indeed at
            // row 1 afterwards. The list written is counted, not the store, since the store has
            // already been reset.
            for (int i = 0; i < std::min<int>(document.currentIndex, request.records.size()); ++i)
                kept += request.records[i] != WordRecord{};
            form.fillListFromStore();
            // The limit lets the position reach one past the last row, the place for a new word,
            // and no further.
            form.showWordAt(std::min<int>(kept, form.wordList->count()));
            form.markFocusedBoxSaved();
            document.keepOutline();
        }
        titleFile = result.fileName;
        refreshTitle();
    }
    return result.written;
}

void ExerciseFileCommands::saveExercise()
{
    form.writeBoxesToStore(); // a failure is told; the save takes the record from the boxes
    // A named exercise goes straight back to its own file, so the question about an existing file
    // is skipped. One without a name must get a file from the dialog, and there the check stays
    // on.
    skipExistingCheck = document.fileName != unnamedExercise;
    if (skipExistingCheck) {
        saveTo(document.fileName);
        return;
    }
    const QString chosen =
        document.prompts->chooseSaveFile(document.folders.exerciseFolder(), saveNameToPropose());
    if (!chosen.isEmpty())
        saveTo(chosen);
}

void ExerciseFileCommands::saveExerciseAs()
{
    form.writeBoxesToStore(); // a failure is told; the save takes the record from the boxes
    // The check is on even for a named exercise, since the dialog may return the name of another
    // existing file.
    skipExistingCheck = false;
    const QString chosen =
        document.prompts->chooseSaveFile(document.folders.exerciseFolder(), saveNameToPropose());
    if (!chosen.isEmpty())
        saveTo(chosen);
}

// Touches only the document's fields; store, file name and form are the caller's to reset.
// loadExercise runs it before reading because the readers take document.settings as their starting
// point.
void ExerciseFileCommands::newExerciseDefaults()
{
    document.settings = ExerciseSettings::editorDefaults(document.folders.basefont);
    document.speechLanguage = defaultSpeechLanguage;
    document.currentRecord = WordRecord{};
    document.wordCount = 0;
    document.currentIndex = 0;
    document.changed = false;
}

void ExerciseFileCommands::newExercise()
{
    // The order matters: the boxes must reach the store before the question is asked, and
    // closedDown is tested last because the editor may close while the question is up.
    if (!form.writeBoxesToStore() || !askToSaveUnsavedWork() || document.closedDown)
        return;
    document.fileName = unnamedExercise;
    document.proposedSaveName.clear();
    document.savedFile = {};
    showTitle();
    form.clearList();
    if (!document.store.reset())
        document.reportStoreFailure();
    newExerciseDefaults();
    form.applyExerciseFonts();
    form.showRecord();
    form.showWordCount();
    form.focusWordBoxAfresh();
    document.keepOutline();
    emit exerciseEmptied();
}

// True needs both a readable file and a store that took the records. If only the store fails, the
// refusal stays as the reader left it. Settings are replaced by the reader's even when the result
// is false; loadExercise deals with that outcome.
bool ExerciseFileCommands::readChosenFile(const QString &path, QString *refusal)
{
    if (isDosExercise(path)) {
        const DosImport imported = importDosExercise(path, document.settings);
        document.settings = imported.settings;
        *refusal = imported.reason;
        if (!imported.read || !document.store.reset(imported.records))
            return false;
        // Characters that could not be converted do not stop the import: the records are already
        // stored, so the teacher is told and the exercise opens.
        if (imported.unconvertible)
            document.prompts->showBadCharacters();
        return true;
    }
    const EditorExercise read = readExerciseFile(
        path, document.settings, editorMediaLookup(path, document.folders.archiveDir));
    document.settings = read.settings;
    document.speechLanguage = readSpeechLanguageFile(path);
    *refusal = read.reason;
    return read.read && document.store.reset(read.records);
}

void ExerciseFileCommands::openExercise()
{
    if (!form.writeBoxesToStore() || !askToSaveUnsavedWork() || document.closedDown)
        return;
    const QString path = document.prompts->chooseOpenFile(document.folders.exerciseFolder());
    if (path.isEmpty() || document.closedDown)
        return;
    loadExercise(path);
}

void ExerciseFileCommands::openExerciseFile(const QString &path)
{
    // Tested before the question about unsaved work, because an import changes the open exercise
    // instead of closing it. importWordListFrom writes the boxes itself.
    if (isWordListFile(path)) {
        importWordListFrom(path);
        return;
    }
    if (!form.writeBoxesToStore() || !askToSaveUnsavedWork() || document.closedDown)
        return;
    loadExercise(path);
}

// Unsaved work must be settled before this is called: the name and settings of the old exercise
// are overwritten before the file is read. A failed read does not bring the old exercise back but
// leaves an empty, unnamed one.
void ExerciseFileCommands::loadExercise(const QString &path)
{
    const QFileInfo info(path);
    document.folders.openDir = info.absolutePath();
    // Cuts at the first dot, so "djur.v2.txt" proposes "djur".
    document.proposedSaveName = info.fileName().section(u'.', 0, 0);
    document.fileName = path;
    newExerciseDefaults();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Taken before reading: a save by someone else while the file is read is then noticed.
    const FileSnapshot opened = snapshotOfFile(path);
    QString refusal;
    const bool ok = readChosenFile(path, &refusal);
    QApplication::restoreOverrideCursor();
    document.savedFile = ok ? opened : FileSnapshot{};
    if (!ok) {
        // Clears whatever the failed read left in the store, so that the list filled next is
        // empty.
        document.store.reset();
        form.fillListFromStore();
        form.clearRecordBoxes();
        document.prompts->beep();
        const QString cannotOpen = QStringLiteral("Kan inte öppna filen");
        document.prompts->inform(refusal.isEmpty() ? cannotOpen : cannotOpen + u'\r' + refusal);
        document.fileName = unnamedExercise;
        showTitle();
        document.keepOutline();
        emit exerciseEmptied();
        return;
    }
    form.applyExerciseFonts();
    emit exerciseOpened();
    form.fillListFromStore();
    form.showWordAt(0);
    form.focusWordBoxAfresh();
    // Must come before showTitle, which reads the flag to decide on the "*".
    document.changed = false;
    showTitle();
    document.keepOutline();
}

void ExerciseFileCommands::showTitle()
{
    titleFile = document.fileName;
    refreshTitle();
}

// Uses titleFile and not document.fileName, as the two differ after a failed save under another
// name.
void ExerciseFileCommands::refreshTitle()
{
    const bool unsaved = document.changed || form.focusedFieldChanged();
    window->setWindowTitle(titlePrefix + titleFile + (unsaved ? QStringLiteral("*") : QString()));
}

void ExerciseFileCommands::importWordList()
{
    if (!form.writeBoxesToStore())
        return;
    EditorPrompts *prompts = document.prompts;
    if (wordListFolder.isEmpty())
        wordListFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = prompts->chooseWordListFile(wordListFolder);
    if (path.isEmpty() || document.closedDown)
        return;
    importWordListFrom(path);
}

// Reached from the menu and from openExerciseFile, hence its own writing of the boxes. The file
// becomes a table, the teacher picks columns, the words are checked, and the store takes them in
// one call. Cancelling or a failed read leaves the store's words as they were.
void ExerciseFileCommands::importWordListFrom(const QString &path)
{
    if (!form.writeBoxesToStore())
        return;
    EditorPrompts *prompts = document.prompts;
    wordListFolder = QFileInfo(path).absolutePath();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WordListTable table = readWordListFile(path);
    QApplication::restoreOverrideCursor();
    if (!table.read) {
        prompts->beep();
        prompts->inform(QStringLiteral("Kan inte importera filen\r") + table.reason);
        return;
    }
    const std::optional<ImportChoice> choice = prompts->chooseImportColumns(table, path);
    if (!choice || document.closedDown)
        return;

    // The words are added after the last word: an empty record left at the new-word position
    // is no word to keep.
    QList<WordRecord> kept;
    // When the words are replaced, kept stays empty, so the new ones start at row 0 and are
    // checked against no old words.
    if (!choice->replaceWords) {
        kept = document.store.records();
        while (!kept.isEmpty() && kept.last() == WordRecord{})
            kept.removeLast();
    }
    QStringList keptWords;
    for (const WordRecord &record : std::as_const(kept))
        keptWords << record.word;
    const WordListImport import = checkImportedWords(table, *choice, keptWords);
    // With no word accepted, the store and the changed flag are left alone, but the summary below
    // is still shown.
    if (!import.records.isEmpty()) {
        // With A, B and a trailing empty record, kept is A and B, so firstNew is 2: the row of the
        // first imported word, and where the form moves afterwards.
        const int firstNew = int(kept.size());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool stored = document.store.replaceRecords(kept + import.records, firstNew);
        QApplication::restoreOverrideCursor();
        if (!stored) {
            document.reportStoreFailure();
            return;
        }
        document.changed = true;
        form.fillListFromStore();
        form.moveToWord(firstNew);
        form.focusWordBoxAfresh();
        emit wordsImported();
    }
    ImportSummary summary = summarizeImport(import, table.kind);
    // The exercise's language changes only when the import yields one and it differs from the
    // present one; the summary then says so.
    if (const QString language = importedSpeechLanguage(table, *choice, import);
        !language.isEmpty() && language != document.speechLanguage) {
        document.speechLanguage = language;
        document.keepOutline();
        summary.details << QStringLiteral("Uttal skapas nu på %1, ordens språk. Det kan ändras "
                                          "i övningens inställningar.")
                               .arg(swedishLanguageName(language));
    }
    prompts->showImportSummary(summary);
}
