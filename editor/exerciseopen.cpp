/*
 * Reads an exercise in a DOS text format into settings and word records, and finds the media files
 * that words name. The import by path opens the file and passes it to the overload for a device,
 * which splits the bytes into lines, reads header lines up to "@" and then takes one word per
 * line. Keys are compared as raw DOS bytes, while words, clues and the introduction are converted
 * through importedText, which raises one shared flag when something needs checking. result.read is
 * set only at the very end, after every early return.
 */
#include "exerciseopen.h"

#include "codepage.h"
#include "exerciselines.h"
#include "filehelpers.h"
#include "programfolders.h"
#include "regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <array>

bool isDosExercise(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot in a folder name does not count: a separator after the last dot means that the file
    // itself has no extension.
    if (dot < 0 || path.size() - dot - 1 > 3 || path.indexOf(pathSeparator, dot) >= 0)
        return false;
    return path.mid(dot + 1).compare(QStringLiteral("MVD"), Qt::CaseInsensitive) == 0;
}

MediaLookup editorMediaLookup(const QString &exercisePath, const QString &archiveDir)
{
    const QString beside = QFileInfo(exercisePath).absolutePath();
    // Captured by value, since the lookup may be called after the arguments are gone. A file
    // beside the exercise wins over one of the same name in the archive. archiveDir must end with
    // a separator, as the folder name is simply appended.
    return [beside, archiveDir](const QString &name, MediaKind kind) {
        QString found = findMediaFile(beside, name);
        if (found.isEmpty()) {
            const QString folder = archiveDir
                + (kind == MediaKind::Sound ? QStringLiteral("Ljud") : QStringLiteral("Bilder"));
            found = findMediaFile(folder, name);
        }
        return found;
    };
}

namespace {

// The converted bytes 7F..FF; 0 marks a byte the table leaves alone.
constexpr std::array<char16_t, 129> dosHigh = [] {
    std::array<char16_t, 129> table{};
    const std::pair<unsigned char, char16_t> rows[] = {
        {0x7F, u'ß'}, {0x80, u'Ç'}, {0x81, u'ü'}, {0x82, u'é'}, {0x83, u'â'}, {0x84, u'ä'},
        {0x85, u'à'}, {0x86, u'å'}, {0x87, u'ç'}, {0x88, u'ê'}, {0x89, u'ë'}, {0x8A, u'è'},
        {0x8B, u'ï'}, {0x8C, u'î'}, {0x8D, u'ì'}, {0x8E, u'Ä'}, {0x8F, u'Å'}, {0x90, u'É'},
        {0x91, u'æ'}, {0x92, u'Æ'}, {0x93, u'ô'}, {0x94, u'ö'}, {0x95, u'ò'}, {0x96, u'û'},
        {0x97, u'ù'}, {0x99, u'Ö'}, {0x9A, u'Ü'}, {0x9D, u'š'}, {0x9E, u'Š'}, {0xA0, u'á'},
        {0xA1, u'í'}, {0xA2, u'ó'}, {0xA3, u'ú'}, {0xA4, u'ñ'}, {0xA5, u'Ñ'}, {0xB3, u'Œ'},
        {0xB4, u'œ'}, {0xB5, u'Á'}, {0xB6, u'Â'}, {0xB7, u'À'}, {0xB8, u'ø'}, {0xB9, u'Ø'},
        {0xBA, u'©'}, {0xC0, u'²'}, {0xC1, u'³'}, {0xD2, u'Ê'}, {0xD3, u'Ë'}, {0xD4, u'È'},
        {0xD5, u'É'}, {0xD6, u'Í'}, {0xD7, u'Î'}, {0xD8, u'Ï'}, {0xDE, u'Ì'}, {0xE0, u'Ó'},
        {0xE2, u'Ô'}, {0xE3, u'Ò'}, {0xE9, u'Ú'}, {0xEA, u'Û'}, {0xEB, u'Ù'}, {0xF8, u'°'},
        {0xF9, u'ÿ'}, {0xFA, u'•'},
    };
    // The table starts at byte 0x7F, so 0x84 lies at index 5 and holds "ä".
    for (const auto &[byte, c] : rows)
        table[byte - 0x7F] = c;
    return table;
}();

} // namespace

QString dosToWindowsText(QByteArrayView bytes, bool *unconvertible)
{
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        // These codes are taken over unchanged. Control bytes such as tab fail this test and the
        // next and end up flagged, as does 0x98, which has no row in the table.
        if (byte == 0 || (byte >= 0x20 && byte <= 0x7E) || byte == 0xFF) {
            text.append(QChar(byte));
        } else if (byte >= 0x7F && dosHigh[byte - 0x7F] != 0) {
            text.append(QChar(dosHigh[byte - 0x7F]));
        } else {
            // Left as the Windows-1252 character of the same code, for the teacher to correct.
            text.append(codepage::fromWindows1252(QByteArrayView(&b, 1)));
            // Set to true but never cleared, so that one flag can gather the result of many calls.
            if (unconvertible)
                *unconvertible = true;
        }
    }
    return text;
}

namespace {

// A DOS exercise is a few kilobytes; anything far larger is not one.
constexpr qint64 dosFileLimit = 16 * 1024 * 1024;

constexpr char commentMark = '$';
constexpr char keyEnd = '=';
constexpr char introMark = char(0xF5); // "§" in code page 850
constexpr char fiveLineIntroMark = char(0x9C); // "£" in code page 850
constexpr char headerEnd = '@';
constexpr int fiveLineIntroLines = 5;

// Lines of a DOS text file: LF ends a line, a CR before it is dropped, and the byte 26 ends the
// file as DOS editors wrote it.
QList<QByteArray> dosLines(QByteArray bytes)
{
    const qsizetype eof = bytes.indexOf(char(26));
    if (eof >= 0)
        bytes.truncate(eof);
    QList<QByteArray> lines = bytes.split('\n');
    // A final LF leaves an empty piece after the split: two lines that both end in CR LF give
    // three pieces, and the last is no line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

QByteArray upperAscii(QByteArrayView bytes)
{
    QByteArray upper(bytes.data(), bytes.size());
    for (char &c : upper) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return upper;
}

// The decimal integer at the start of text, after blanks; nothing when there is none.
std::optional<int> leadingInteger(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    qsizetype end = i;
    if (end < text.size() && (text[end] == '-' || text[end] == '+'))
        ++end;
    // At most nine characters are taken, the sign included, so the value fits an int; "1234567890"
    // gives 123456789.
    while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - i < 9)
        ++end;
    bool ok = false;
    const int value = text.sliced(i, end - i).toByteArray().toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Keys are matched whole, in capitals and in DOS bytes, where 0x99 is "Ö", 0x8E "Ä" and 0x8F "Å";
// an unknown key changes nothing. The literal with "DAR" is split because D and A are hex digits
// and would be read as part of the escape before them.
void applyDosKey(ExerciseSettings &s, QByteArrayView key, int value)
{
    if (key == "ANTALORD")
        s.wordsPerExercise = value;
    else if (key == "F\x99RS\x99K")
        s.attemptsPerWord = value;
    else if (key == "TIDSPRESS")
        s.timePressure = value;
    else if (key == "VISAF\x99RSTA")
        s.showFirst = value == 1;
    else if (key
             == "LEDTR\x8F"
                "DAR")
        s.showClues = value == 1;
    else if (key == "SLUMPDRAG")
        s.sortedDraw = value != 0;
    else if (key
             == "ORDL\x8E"
                "NGD")
        s.showLength = value == 1;
    else if (key
             == "L\x8F"
                "SNING")
        s.locked = value == 1;
}

// The exercise format has no room for "|" inside a field: one read from a DOS file becomes the
// broken bar, and the teacher is told to check the text.
QString importedText(QByteArrayView bytes, bool &unconvertible)
{
    QString text = dosToWindowsText(bytes, &unconvertible);
    if (text.contains(u'|')) {
        text.replace(u'|', u'¦');
        unconvertible = true;
    }
    return text;
}

} // namespace

DosImport importDosExercise(QIODevice &in, const ExerciseSettings &startSettings)
{
    DosImport result;
    result.settings = startSettings;
    result.settings.intro.clear();
    // One byte more than the limit is asked for, so that a file that is too large shows without
    // being read whole. An empty result before the end means a failed read, while an empty file
    // passes and gives no records.
    const QByteArray bytes = in.read(dosFileLimit + 1);
    if (bytes.size() > dosFileLimit || (bytes.isEmpty() && !in.atEnd()))
        return result;
    const QList<QByteArray> lines = dosLines(bytes);
    // The editor keeps every text whole, as for exercise files.
    for (const QByteArray &line : lines) {
        if (line.size() > exerciseLineLimit) {
            result.reason = overLongLineReason();
            return result;
        }
    }

    // Shared by both loops: words begin on the line after the one with "@". Without an "@" the
    // header loop uses up the whole file and no records come out.
    qsizetype next = 0;
    bool headerDone = false;
    while (!headerDone && next < lines.size()) {
        const QByteArray &line = lines[next++];
        QByteArray key;
        // The first marker on a line decides its meaning. For "AntalOrd=10" the key gathers up to
        // "=", leadingInteger reads 10 and applyDosKey sets wordsPerExercise to 10.
        for (qsizetype i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (c == commentMark)
                break;
            if (c == keyEnd) {
                if (const std::optional<int> value =
                        leadingInteger(QByteArrayView(line).sliced(i + 1)))
                    applyDosKey(result.settings, upperAscii(key), *value);
                break;
            }
            if (c == introMark) {
                result.settings.intro =
                    importedText(QByteArrayView(line).sliced(i + 1), result.unconvertible);
                break;
            }
            if (c == fiveLineIntroMark) {
                QStringList parts;
                // Up to five following lines, fewer if the file ends, are used up here, so markers
                // in them have no effect. Each loses its last character, except an empty one,
                // which has none to drop.
                for (int n = 0; n < fiveLineIntroLines && next < lines.size(); ++n) {
                    const QByteArray &part = lines[next++];
                    parts << importedText(QByteArrayView(part).chopped(part.isEmpty() ? 0 : 1),
                                          result.unconvertible);
                }
                result.settings.intro = parts.join(u' ');
                break;
            }
            if (c == headerEnd) {
                headerDone = true;
                break;
            }
            key.append(c);
        }
        // A line without any marker (an empty one too) is passed over.
    }

    for (; next < lines.size(); ++next) {
        const QByteArray &line = lines[next];
        if (line.trimmed().isEmpty())
            continue; // a blank line holds no word
        const qsizetype colon = line.indexOf(':');
        const QByteArrayView whole(line);
        // Split at the first colon only: "HUND:Djur: litet" gives the word "HUND" and the clue
        // "Djur: litet". Without a colon the clue is empty.
        const QByteArrayView word = colon < 0 ? whole : whole.first(colon);
        const QByteArrayView clue = colon < 0 ? QByteArrayView() : whole.sliced(colon + 1);
        result.records.append(WordRecord{importedText(word, result.unconvertible),
                                         importedText(clue, result.unconvertible)});
    }
    result.read = true;
    return result;
}

DosImport importDosExercise(const QString &path, const ExerciseSettings &startSettings)
{
    QFile file(path);
    QString reason;
    if (!openRegularFileForReading(file, &reason)) {
        DosImport failed;
        failed.settings = startSettings;
        failed.settings.intro.clear();
        failed.reason = reason;
        return failed;
    }
    return importDosExercise(file, startSettings);
}
