// Line reading shared by every reader of exercise files: where a line ends, and what a line is.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <optional>

// The longest line an exercise can hold whole, in characters (a Windows-1252 character is one
// byte). The editor's boxes make record lines of at most about 1,300 characters (a word of 23,
// three texts of 250, two file names); this leaves room for texts from files made elsewhere,
// while a line of any length read from a hostile file costs bounded time and memory.
inline constexpr qsizetype exerciseLineLimit = 10000;

// One line of an exercise file after the common rules.
struct ExerciseLine
{
    enum class Kind {
        Key, // a "=" was read: key (up to and including "=") and value (the rest of the line)
        Record, // at least one "|": the fields it closed and the one still open
        Other, // neither: an empty line or stray text
    };
    Kind kind = Kind::Other;
    QString key;
    QString value;
    // For a record: the closed fields in order, then the text after the last "|". After the fifth
    // "|" the rest of the line, further "|" included, is the picture field.
    QStringList fields;
    // Characters in the line as the file holds it. The key, the value and each field keep at
    // most exerciseLineLimit of them; the rest of a longer one is passed over.
    qint64 length = 0;

    bool isOverLong() const { return length > exerciseLineLimit; }
};

// How a line is split into its parts.
enum class LineRules {
    Common, // the rules both readers share, as ExerciseLine describes them
    // The player's record fetch: no key lines, "|" after the fifth dropped from the picture
    // field, and always six fields (a line with fewer separators leaves the rest empty).
    Fetch,
};

// Reads lines the way exercise files have always been read: a line ends at CR, at the byte 26
// or at the end of the file, and everything up to and including the LF that follows is skipped
// (so a lone LF does not end a line).
class ExerciseLineReader
{
public:
    explicit ExerciseLineReader(QIODevice &device);

    // The next line, split as it is read, or nothing at the end of the data or after a read
    // error. A line is never held whole, so its length does not matter.
    std::optional<ExerciseLine> next(LineRules rules = LineRules::Common);

    // Position in the device where the line that next() returns next begins.
    qint64 position() const { return bufferStart + cursor; }
    bool failed() const { return readFailed; }
    // Whether the bytes read so far hold a control character that no exercise file holds: any
    // below 29 but the tab, the line ends and the end-of-file mark 26 (29 to 31 are a scrambled
    // word's space, "!" and '"'). Pictures, sounds and other binary files are full of them.
    bool metForeignControl() const { return foreignControl; }

private:
    bool fill();
    // Hands the bytes of the current line to sink in pieces, as they are read.
    template <typename Sink> bool readLine(Sink &&sink);

    QIODevice &device;
    QByteArray buffer;
    qsizetype cursor = 0;
    qint64 bufferStart = 0;
    bool atEnd = false;
    bool readFailed = false;
    bool foreignControl = false;
};
