// The editor's working store: every word record of the exercise being edited, one line per
// record in "VELTO1.TMP" in the working folder. Every change is built in the scratch file
// "VELTO2.TMP", which then replaces the store in one rename, so a failed write (a full disk)
// leaves the store as it was. When a whole new content cannot be written (after a save, or for a
// new exercise), the store keeps it in memory instead: what the editor shows, and what the next
// save writes, is always the store's content, and the next change that can be written brings the
// file up to date.
#pragma once

#include "exercise.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// Whether some record has a clue, a tip text, a sound or a picture.
struct PresenceFlags
{
    bool hasClue = false;
    bool hasTip = false;
    bool hasSound = false;
    bool hasPicture = false;
    bool operator==(const PresenceFlags &) const = default;
};

class WordStore
{
public:
    // The store and the scratch file lie in workDir (which ends with a separator).
    explicit WordStore(const QString &workDir);

    QString path() const { return storePath; }
    QString scratchPath() const { return scratch; }

    // Makes the store hold exactly these records (none: an empty store). False when the file
    // could not be written: the store then holds the records in memory until a later change
    // reaches the file.
    bool reset(const QList<WordRecord> &records = {});
    // Deletes both files (close-down).
    void removeFiles();

    // Record index of the store; all fields empty when there is no such record.
    WordRecord loadRecord(int index) const;
    QList<WordRecord> records() const;
    int recordCount() const;
    // Whether some record holds anything (a store left with only empty records holds no work).
    bool holdsWords() const;

    // Writes record at index (appended when the store is shorter) and adds to flags what the
    // copied records hold: the caller starts flags from the current record as held in memory.
    bool storeRecord(int index, const WordRecord &record, PresenceFlags &flags);
    // An empty record before record index.
    bool insertEmpty(int index);
    // Removes record index; nothing happens when there is no such record.
    bool remove(int index);
    // Gives each record at an index its sound file, in one change that undo() takes back whole;
    // an index with no record is passed over.
    bool setSoundFiles(const QList<std::pair<int, QString>> &soundFiles);
    // Makes the store hold exactly these records as one change that undo() can take back (words
    // brought in from a word list); index is the record the change concerns.
    bool replaceRecords(const QList<WordRecord> &records, int index);

    // The store keeps its content from before each of its last changes by storeRecord(),
    // insertEmpty(), remove(), setSoundFiles() and replaceRecords() that changed anything, so that
    // a slip costs nothing; reset() starts afresh.
    bool canUndo() const { return !undoSteps.isEmpty(); }
    // Puts back the content from before the last change. The index of the record that change
    // concerned; nothing when there is no change to undo or it could not be written (the store
    // is then as it was, and the change can still be undone).
    std::optional<int> undo();
    // What undo() took back can be made again until the next change; reset() forgets it too.
    bool canRedo() const { return !redoSteps.isEmpty(); }
    // Makes the change that the last undo() took back. The index of the record it concerns;
    // nothing when there is none or it could not be written (the store is then as it was).
    std::optional<int> redo();
    // Whether the content is the one reset() last gave the store (the exercise as opened or
    // saved), reached again by undoing or redoing every change since.
    bool atResetContent() const { return contentState == resetState; }

    // Whether any record has a clue, and whether any has a tip text.
    std::pair<bool, bool> scanClueAndTip() const;
    // The indexes below count of the records whose word is exactly word, read in one pass.
    QList<int> indexesOfWord(const QString &word, int count) const;

    // The line of a record and back; fields after the fifth separator belong to the picture.
    static QByteArray recordLine(const WordRecord &record);
    static WordRecord parseRecordLine(QByteArrayView line);

private:
    class LineSource;
    struct UndoStep
    {
        QByteArray lines; // the store's content before the change (after it, for a redo)
        int index = 0;    // the record the change concerned
        int state = 0; // the number of that content
    };
    // Writes a content kept for undo() or redo() as the store's.
    bool restore(const UndoStep &step);
    // Builds a new content from the current one. A change that changed anything is remembered
    // for undo() when index (the record it concerns) is given.
    template <typename Edit> bool rebuild(Edit edit, std::optional<int> index = std::nullopt);
    QByteArray content() const;

    QString storePath;
    QString scratch;
    // The store's lines that its file does not hold yet, when a reset could not be written.
    std::optional<QByteArray> unwritten;
    QList<UndoStep> undoSteps; // oldest first
    QList<UndoStep> redoSteps; // the last undone first
    // Each content the store has held since reset() gets a number of its own, so that an undo
    // or redo that brings one back is known to, without comparing contents.
    int contentState = 0;
    int resetState = 0;
    int lastState = 0;
};
