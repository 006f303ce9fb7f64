// Word lists made elsewhere, brought into an exercise: spreadsheet files (comma- or
// semicolon-separated, or with tabs) and the KVTML files of KWordQuiz and Parley are read as a
// table, and the rows the teacher maps onto word, clue, extra information and tip pass the same
// rules as typed words. Reading is bounded, so that any file, however large or odd, is refused or
// read in a moment.
#pragma once

#include "exercise.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// Far larger than any word list; a larger file is refused unread.
inline constexpr qint64 wordListFileLimit = 8 * 1024 * 1024;
// Rows read beyond what an exercise can hold leave room for duplicates and bad rows; a file goes
// on being read no further than this.
inline constexpr int wordListRowLimit = 10000;
// Cells of a row after this many are not kept.
inline constexpr int wordListColumnLimit = 50;

enum class WordListKind {
    Separated, // a spreadsheet's text file: comma, semicolon or tab
    Kvtml, // KWordQuiz and Parley: one column per language
};

struct WordListRow
{
    int number = 0; // the row as the spreadsheet numbers it (for KVTML, the entry), from 1
    QStringList cells; // trimmed; a row may have fewer cells than the table has columns
    // KVTML: per cell, the first entity the file uses without declaring it (kept in the cell as
    // "&name;"), or nothing; empty when the row has none.
    QStringList unresolvedEntities{};
    bool operator==(const WordListRow &) const = default;
};

struct WordListTable
{
    bool read = false;
    // Why the file was refused, in Swedish for the teacher.
    QString reason;
    WordListKind kind = WordListKind::Separated;
    // KVTML: the languages; a separated file has none (its first row may be a heading).
    QStringList languages;
    // KVTML: each language's locale ("de", "en_GB") as the file gives it, or nothing.
    QStringList locales;
    // The rows holding anything, in the file's order; rows without a single non-blank cell are
    // left out here.
    QList<WordListRow> rows;
    int columnCount = 0;
    // The file holds more rows than wordListRowLimit: what follows the last row was not read.
    bool cut = false;
};

// Reads a whole file's bytes: KVTML when it is XML, otherwise separated text in UTF-8 (with or
// without a byte-order mark), UTF-16 with a mark, or else Windows-1252. The cells' text is
// composed (NFC), as typed text is.
WordListTable readWordList(QByteArrayView bytes);
WordListTable readWordListFile(const QString &path);

// The suffixes of the word lists the editor imports, in lower case.
inline const QStringList wordListSuffixes = {QStringLiteral("csv"), QStringLiteral("txt"),
                                             QStringLiteral("tsv"), QStringLiteral("kvtml")};
// Whether a path names a word list by its suffix, in any letter case: such a file named when the
// editor starts is imported, not opened as an exercise.
bool isWordListFile(const QString &path);

inline constexpr int noColumn = -1;

// Which column goes into which field of the exercise, as the teacher chose it.
struct ImportChoice
{
    int wordColumn = 0;
    int clueColumn = noColumn;
    int extraInfoColumn = noColumn;
    int tipColumn = noColumn;
    bool firstRowIsHeading = false; // separated files only
    bool replaceWords = false; // otherwise the words are added after the exercise's own
    bool operator==(const ImportChoice &) const = default;
};

// What the dialog proposes before the teacher chooses. A first row that names the exercise's
// fields ("Ord", "Ledtråd", "Extra-info", "Tips", or "Word", "Clue", "Extra info", "Tip", in any
// letter case) is taken as a heading and its columns go to those fields. Otherwise the first
// column (or language) is the word and the second, when there is one, the clue.
ImportChoice proposedChoice(const WordListTable &table);

// The columns' titles for the teacher: "Kolumn 1", with the heading's text beside it when the
// first row is one; a KVTML file's languages.
QStringList columnTitles(const WordListTable &table, bool firstRowIsHeading);

enum class LeftOutReason {
    NoWord, // something in the row, but no word
    RefusedCharacter, // a character an exercise file cannot hold
    TooLong, // longer than its box allows
    DuplicateInList, // the word came earlier in the same file
    DuplicateInExercise, // the exercise has the word already
    UnresolvedEntity, // a KVTML entity the file does not declare: the text is not known
};

enum class ImportField { Word, Clue, ExtraInfo, Tip };

struct LeftOutWord
{
    int row = 0;
    QString word;
    LeftOutReason reason = LeftOutReason::NoWord;
    ImportField field = ImportField::Word; // the field at fault (a character or a length)
    char32_t character = 0; // the refused character
    QString entity; // the entity not declared (UnresolvedEntity), without "&" and ";"
    int earlierRow = 0; // the row that has the word first (DuplicateInList)
    bool operator==(const LeftOutWord &) const = default;
};

struct WordListImport
{
    QList<WordRecord> records; // the words that come in, in the file's order
    QList<LeftOutWord> leftOut;
    int leftOutForSpace = 0; // rows holding something beyond the exercise's room (not listed)
    int lastRowRead = 0; // when the file was read only up to its row limit, the last row read
};

// The longest texts the field boxes take.
inline constexpr int importWordLimit = 23;
inline constexpr int importTextLimit = 250;

// The rows that pass every rule of a typed word. existingWords are the words of the exercise the
// rows are added to (none when they replace its words); together they hold at most
// maxExerciseRecords words.
WordListImport checkImportedWords(const WordListTable &table, const ImportChoice &choice,
                                  const QStringList &existingWords);

// What the teacher is told after the import, in one box.
struct ImportSummary
{
    QString headline; // how many words came in, and how many were left out
    QStringList details; // one line per word left out, and why
};

ImportSummary summarizeImport(const WordListImport &import, WordListKind kind);
