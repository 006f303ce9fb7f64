#include "exerciselines.h"

namespace {

constexpr char carriageReturn = '\r';
constexpr char lineFeed = '\n';
constexpr char endOfFileMark = 26;
constexpr qint64 chunkSize = 16 * 1024;
constexpr int recordFieldCount = 6;

} // namespace

ExerciseLineReader::ExerciseLineReader(QIODevice &device)
    : device(device)
{
    bufferStart = device.pos();
}

bool ExerciseLineReader::fill()
{
    if (atEnd)
        return false;
    bufferStart += cursor;
    buffer.remove(0, cursor);
    cursor = 0;
    const qsizetype kept = buffer.size();
    buffer.resize(kept + chunkSize);
    const qint64 got = device.read(buffer.data() + kept, chunkSize);
    if (got <= 0) {
        buffer.resize(kept);
        atEnd = true;
        readFailed = got < 0;
        return false;
    }
    buffer.resize(kept + got);
    return true;
}

bool ExerciseLineReader::readLine(QByteArray *line)
{
    if (cursor >= buffer.size() && !fill())
        return false;

    // The line itself.
    for (;;) {
        const char *begin = buffer.constData() + cursor;
        const char *end = buffer.constData() + buffer.size();
        const char *stop = begin;
        while (stop != end && *stop != carriageReturn && *stop != endOfFileMark)
            ++stop;
        if (line)
            line->append(begin, stop - begin);
        cursor += stop - begin;
        if (stop != end)
            break;
        if (!fill())
            return true; // the file ends in the middle of a line: that is its last line
    }

    // Everything up to and including the next LF.
    for (;;) {
        const qsizetype lf = buffer.indexOf(lineFeed, cursor);
        if (lf >= 0) {
            cursor = lf + 1;
            return true;
        }
        cursor = buffer.size();
        if (!fill())
            return true;
    }
}

std::optional<QByteArray> ExerciseLineReader::next()
{
    QByteArray line;
    if (!readLine(&line))
        return std::nullopt;
    return line;
}

bool ExerciseLineReader::skip(qint64 count)
{
    for (qint64 i = 0; i < count; ++i) {
        if (!readLine(nullptr))
            return false;
    }
    return true;
}

ExerciseLine parseExerciseLine(const QString &line)
{
    ExerciseLine parsed;
    QString field;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'=') {
            parsed.kind = ExerciseLine::Kind::Key;
            parsed.key = field + c;
            parsed.value = line.mid(i + 1);
            parsed.fields.clear();
            return parsed;
        }
        if (c == u'|' && parsed.fields.size() < recordFieldCount - 1) {
            parsed.fields.append(field);
            field.clear();
        } else {
            field.append(c);
        }
    }
    if (!parsed.fields.isEmpty()) {
        parsed.kind = ExerciseLine::Kind::Record;
        parsed.fields.append(field);
    }
    return parsed;
}

QStringList splitFetchedRecord(const QString &line)
{
    QStringList fields;
    QString field;
    for (QChar c : line) {
        if (c != u'|')
            field.append(c);
        else if (fields.size() < recordFieldCount - 1)
            fields.append(std::exchange(field, QString()));
        // further "|" after the fifth are dropped
    }
    fields.append(field);
    while (fields.size() < recordFieldCount)
        fields.append(QString());
    return fields;
}
