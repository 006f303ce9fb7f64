/*
 * Reads lines from a device in chunks and splits each line while its bytes arrive. The reader's
 * readLine finds where a line ends and passes its bytes on in pieces; next() feeds them to a
 * LineSplitter, which sorts them into a key with its value or into fields. Each line gets a new
 * splitter, while the buffer, the position and the error flags live on in the reader from line to
 * line.
 */
#include "exerciselines.h"

#include "codepage.h"

#include <QList>

#include <algorithm>

#include <utility>

namespace {

constexpr char carriageReturn = '\r';
constexpr char lineFeed = '\n';
constexpr char endOfFileMark = 26;
constexpr char fieldSeparator = '|';
constexpr char keyMark = '=';
constexpr qint64 chunkSize = 16 * 1024;
constexpr int recordFieldCount = 6;

// Scrambling moves a word's space, "!" and '"' down to 29, 30 and 31, so those stay allowed.
constexpr unsigned char lowestScrambledCode = 29;

bool isForeignControl(char c)
{
    // Without the cast, letters such as "å" (0xE5) would be negative where char is signed and
    // would count as control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < lowestScrambledCode && c != '\t' && c != carriageReturn && c != lineFeed
        && c != endOfFileMark;
}

// Splits one line while its bytes arrive, keeping at most exerciseLineLimit bytes of every part,
// so that a hostile line of any length neither fills the memory nor is scanned more than once.
class LineSplitter
{
public:
    explicit LineSplitter(LineRules rules)
        : rules(rules)
    { }

    // May be called several times for one line, cut anywhere: "TI" and then "PS=JA" gives the same
    // result as "TIPS=JA", as the state is kept in the members.
    void feed(const char *begin, const char *end)
    {
        // Counts the bytes keep() drops as well, so the line's true length is reported.
        length += end - begin;
        const char *p = begin;
        while (p != end) {
            // After the first "=" the rest is value, marks included: "INTRO=a=b|c" has the value
            // "a=b|c".
            if (isKey) {
                keep(value, p, end);
                return;
            }
            const char *stop = p;
            while (stop != end && !isSpecial(*stop))
                ++stop;
            keep(open, p, stop);
            if (stop == end)
                return;
            if (*stop == keyMark) {
                isKey = true;
                // Only the text since the last bar becomes the key, and earlier fields are thrown
                // away: "a|TIPS=JA" has the key "TIPS=".
                key = open + keyMark;
                open.clear();
                closed.clear();
            } else if (closed.size() < recordFieldCount - 1) {
                closed.append(std::exchange(open, QByteArray()));
            } else if (rules == LineRules::Common) {
                // From "a|b|c|d|e|f|g" the common rules make the last field "f|g", the fetch rules
                // "fg".
                keep(open, stop, stop + 1); // the picture field goes on to the line's end
            } // the fetch drops "|" after the fifth
            p = stop + 1;
        }
    }

    ExerciseLine finish() const
    {
        ExerciseLine line;
        line.length = length;
        if (isKey) {
            line.kind = ExerciseLine::Kind::Key;
            line.key = codepage::fromWindows1252(key);
            line.value = codepage::fromWindows1252(value);
            return line;
        }
        // A line with neither "=" nor "|", an empty one included, keeps its default kind and gets
        // no fields.
        if (rules == LineRules::Common && closed.isEmpty())
            return line;
        line.kind = ExerciseLine::Kind::Record;
        for (const QByteArray &field : closed)
            line.fields.append(codepage::fromWindows1252(field));
        // The last field has no bar after it, so it is still in open.
        line.fields.append(codepage::fromWindows1252(open));
        while (rules == LineRules::Fetch && line.fields.size() < recordFieldCount)
            line.fields.append(QString());
        return line;
    }

private:
    bool isSpecial(char c) const
    {
        return c == fieldSeparator || (c == keyMark && rules == LineRules::Common);
    }

    static void keep(QByteArray &part, const char *begin, const char *end)
    {
        const qsizetype room = exerciseLineLimit - part.size();
        if (room > 0)
            part.append(begin, std::min<qsizetype>(room, end - begin));
    }

    LineRules rules;
    qint64 length = 0;
    bool isKey = false;
    QByteArray key;
    QByteArray value;
    QList<QByteArray> closed;
    QByteArray open;
};

} // namespace

ExerciseLineReader::ExerciseLineReader(QIODevice &device)
    : device(device)
{
    // The offset of the buffer's first byte in the device, so that positions can be used for
    // seeking even when reading starts in the middle.
    bufferStart = device.pos();
}

bool ExerciseLineReader::fill()
{
    if (atEnd)
        return false;
    // The offset has to move on by the used bytes before the cursor is reset, or later positions
    // would be too low.
    bufferStart += cursor;
    buffer.remove(0, cursor);
    cursor = 0;
    const qsizetype kept = buffer.size();
    buffer.resize(kept + chunkSize);
    const qint64 got = device.read(buffer.data() + kept, chunkSize);
    // Zero means the end and a negative count a failure; either way no further read is tried.
    if (got <= 0) {
        buffer.resize(kept);
        atEnd = true;
        readFailed = got < 0;
        return false;
    }
    buffer.resize(kept + got);
    // Looks at the new bytes only, and once set the flag stays set.
    if (!foreignControl)
        foreignControl = std::any_of(buffer.cbegin() + kept, buffer.cend(), isForeignControl);
    return true;
}

template <typename Sink> bool ExerciseLineReader::readLine(Sink &&sink)
{
    // False only when no byte is left at the start of a line, so an empty line still counts as a
    // line.
    if (cursor >= buffer.size() && !fill())
        return false;

    // The line itself.
    for (;;) {
        const char *begin = buffer.constData() + cursor;
        const char *end = buffer.constData() + buffer.size();
        const char *stop = begin;
        // A lone LF does not end the text: "ab\ncd\r\n" is one line.
        while (stop != end && *stop != carriageReturn && *stop != endOfFileMark)
            ++stop;
        // The piece must be handed over before fill(), which moves the buffer and makes these
        // pointers invalid.
        sink(begin, stop);
        cursor += stop - begin;
        if (stop != end)
            break;
        if (!fill())
            return true; // the file ends in the middle of a line: that is its last line
    }

    // Everything up to and including the next LF.
    for (;;) {
        // Text between the stop and the LF is skipped: "ab\rcd\n" gives "ab". After byte 26
        // reading likewise goes on with the next line.
        const qsizetype lf = buffer.indexOf(lineFeed, cursor);
        if (lf >= 0) {
            cursor = lf + 1;
            return true;
        }
        // Marks everything as used, so fill() drops it and a long tail does not pile up in memory.
        cursor = buffer.size();
        if (!fill())
            return true;
    }
}

std::optional<ExerciseLine> ExerciseLineReader::next(LineRules rules)
{
    LineSplitter splitter(rules);
    if (!readLine([&splitter](const char *begin, const char *end) { splitter.feed(begin, end); }))
        return std::nullopt;
    return splitter.finish();
}
