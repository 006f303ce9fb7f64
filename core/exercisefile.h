// Reading and writing exercise files (*.mvx): 15 key lines, then one record line per word,
// Windows-1252 text with CR LF line ends.
#pragma once

#include "exercise.h"
#include "regularfile.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// ---- Writing (the editor's save) ----

// The record lines carry the word unscrambled and the media as full paths, as the editor's
// working store holds them. A medium is written as its file name only when the file exists.
void writeExercise(QIODevice &out, const ExerciseSettings &settings,
                   const QList<WordRecord> &storeRecords);

// Writes through a temporary file that replaces the old one only when everything was written,
// so a failed save leaves the previous exercise untouched. On failure *errorString says why.
bool writeExerciseFile(const QString &path, const ExerciseSettings &settings,
                       const QList<WordRecord> &storeRecords, QString *errorString = nullptr);

// ---- The player's reading ----

// Where the counted records start, remembered by the first pass so that a record fetch can go
// straight to its line instead of reading the file from the top each time.
struct LineIndex
{
    QList<qint64> starts; // of the 1st, 2nd, ... record line with a non-empty word
    qint64 fileSize = -1;
    // The file as the first pass read it. A fetch takes a record only from a file that still
    // holds exactly these bytes: a file changed in place (even to the same size with its old
    // modification time) would otherwise give a piece of some other line as a word.
    QByteArray content;
    // The file's stamp when it was read: while it stays the same, the bytes need no comparing.
    FileStamp stamp;
};

// The file part of starting a run: the settings and the counts the run needs.
struct PlayerExercise
{
    ExerciseSettings settings;
    int headerLineCount = 0;
    int fileWordCount = 0;
    int longestWord = 0;
    bool readOk = false;
    // Set when the data is no exercise at all (see notAnExerciseReason), so that it is refused.
    bool notAnExercise = false;
    // Why the file could not be read, in Swedish for the learner; empty when there is nothing
    // more to say than that it could not be opened.
    QString reason;
    LineIndex lineIndex;
};

// The largest exercise file the player takes in: 999 records of lines that are kept whole
// (exerciseLineLimit) fit, and anything larger is no exercise.
inline constexpr qint64 exerciseFileLimit = 64 * 1024 * 1024;

PlayerExercise readPlayerExercise(QIODevice &in, const QString &basefont);
// Only a regular file is read (see regularfile.h), so a FIFO or a folder never blocks the player.
PlayerExercise readPlayerExerciseFile(const QString &path, const QString &basefont);

// A file is no exercise when none of its lines is one of the exercise's key lines ("FONTNAMN=",
// "ANTALORD=", ... "INTRO="), or when it holds a control character that no exercise can hold
// (see ExerciseLineReader::metForeignControl): a shopping list, a picture or a sound would
// otherwise be opened with its lines or its bytes as words, and a save would then replace it.
// Real exercises keep every tolerance: keys in any order, unknown keys, missing keys.
// Why such a file is refused, for the user: "inkop.txt är ingen övningsfil."
QString notAnExerciseReason(const QString &path);

// The first pass and the fetch keep at most exerciseLineLimit characters of every field (see
// exerciselines.h), far more than any box of the player shows, so a hostile line costs bounded
// time and memory and the rest of the file can still be practised.

// Counted record n (1-based) of the file, the word unscrambled: the n-th record line with a
// non-empty word, as the first pass counted them, so that empty records left in the file by the
// editor and stray lines between the records are passed over. Nothing when the file cannot be
// read or has no such record, and, from a file, nothing when the file no longer holds the bytes
// the first pass read: a run cannot go on fairly with words from another file.
std::optional<WordRecord> fetchRecord(QIODevice &in, const PlayerExercise &exercise, int n);
std::optional<WordRecord> fetchRecordFromFile(const QString &path, const PlayerExercise &exercise,
                                              int n);

// ---- The editor's reading ----

enum class MediaKind { Sound, Picture };

// Turns a file name read from an exercise into the full path of the file, or "" when the file
// cannot be found.
using MediaLookup = std::function<QString(const QString &fileName, MediaKind kind)>;

struct EditorExercise
{
    bool read = false;
    ExerciseSettings settings;
    // One record per record line, empty words included; media as full paths.
    QList<WordRecord> records;
    // When the file was read but refused, why, in Swedish for the teacher; empty when it could
    // not be read at all.
    QString reason;
    // Set when the data is no exercise at all (see notAnExerciseReason).
    bool notAnExercise = false;
};

// Why the editor refuses an exercise that has a line longer than exerciseLineLimit: it keeps
// every text whole, and no box can edit such a text sensibly.
QString overLongLineReason();

// startSettings are the values a missing key keeps (the editor's new-exercise settings).
EditorExercise readExerciseFile(QIODevice &in, const ExerciseSettings &startSettings,
                                const MediaLookup &lookup);
// Only a regular file is read; a file that is no exercise is refused with notAnExerciseReason.
EditorExercise readExerciseFile(const QString &path, const ExerciseSettings &startSettings,
                                const MediaLookup &lookup);
