// Line reading shared by every reader of exercise files: where a line ends, and what a line is.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <optional>

// Reads raw lines the way exercise files have always been read: a line ends at CR, at the
// byte 26 or at the end of the file, and everything up to and including the LF that follows
// is skipped (so a lone LF does not end a line).
class ExerciseLineReader
{
public:
    explicit ExerciseLineReader(QIODevice &device);

    // The next line, or nothing at the end of the data or after a read error.
    std::optional<QByteArray> next();
    // Skips lines without keeping them; false when the data ended first.
    bool skip(qint64 count);

    // Position in the device where the line that next() returns next begins.
    qint64 position() const { return bufferStart + cursor; }
    bool failed() const { return readFailed; }

private:
    bool fill();
    // Scans for the end of the current line; copies its bytes into *line when given.
    bool readLine(QByteArray *line);

    QIODevice &device;
    QByteArray buffer;
    qsizetype cursor = 0;
    qint64 bufferStart = 0;
    bool atEnd = false;
    bool readFailed = false;
};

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
};

ExerciseLine parseExerciseLine(const QString &line);

// Splits a record line the way the player's record fetch does: no key detection, and "|"
// after the fifth is dropped from the picture field. Always six fields.
QStringList splitFetchedRecord(const QString &line);
