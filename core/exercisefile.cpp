/*
 * Writes exercises as key lines and record lines and reads them back, in one way for the editor
 * and in another for the player. Both take lines from an ExerciseLineReader and hand key lines to
 * applyKey, but the editor keeps the records themselves, while the player's first pass counts them
 * and notes where they start. A later fetch uses those starts to read and unscramble a single
 * record. For a file given by path, the first pass also keeps the bytes and the stamp in the
 * LineIndex, and the fetches read from those bytes, so the first pass has to come before them.
 */
#include "exercisefile.h"

#include "codepage.h"
#include "exerciselines.h"
#include "fileerrortext.h"
#include "regularfile.h"
#include "savefile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

namespace key {
// The names include their "=" because the line splitter leaves it on the key it returns; applyKey
// compares the two whole, so case and spaces count.
const QString fontName = QStringLiteral("FONTNAMN=");
// This key and the next hold the same setting: both are written with the same value, and when both
// are read the later line wins.
const QString fontVar = QStringLiteral("FONT_VAR=");
const QString fontPlaces = QStringLiteral("FONTSTÄLLEN=");
const QString wordsPerExercise = QStringLiteral("ANTALORD=");
const QString goalPercent = QStringLiteral("MÅLPROCENT=");
const QString attemptsPerWord = QStringLiteral("FÖRSÖK=");
const QString timePressure = QStringLiteral("TIDSPRESS=");
const QString showFirst = QStringLiteral("VISAFÖRSTA=");
const QString showClues = QStringLiteral("LEDTRÅDAR=");
const QString allowTips = QStringLiteral("TIPS=");
const QString randomDraw = QStringLiteral("SLUMPDRAG=");
const QString showLength = QStringLiteral("ORDLÄNGD=");
const QString allCapitals = QStringLiteral("VERSALER=");
const QString locked = QStringLiteral("LÅSNING=");
const QString intro = QStringLiteral("INTRO=");
} // namespace key

const QString yes = QStringLiteral("JA");
const QString no = QStringLiteral("NEJ");
const QByteArray lineEnd = QByteArrayLiteral("\r\n");

// The first pass remembers where this many counted records start; an exercise has at most 999
// records, and a longer file is refused by the player anyway.
constexpr qsizetype indexedRecordLimit = 2 * 1024;

// A record the player counts: a record line whose word is not empty.
bool isCountedRecord(const ExerciseLine &line)
{
    // The kind is tested first because only record lines have fields; first() on the empty list of
    // a key line would be out of bounds.
    return line.kind == ExerciseLine::Kind::Record && !line.fields.first().isEmpty();
}

enum class KeyResult { Applied, Unknown, BadNumber };

std::optional<int> parseInteger(const QString &value)
{
    bool ok = false;
    // Spaces round the number are accepted, so " 25 " gives 25, but an empty value, "25%" or a
    // number too large for an int gives nothing.
    const int number = value.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// Sets the field a key line names. Unknown keys are passed over; an integer key whose value is
// not a whole number fails the read.
KeyResult applyKey(ExerciseSettings &s, const QString &k, const QString &value)
{
    // The pairs point straight into s, so a match writes the setting itself. A new integer setting
    // needs a line here and one in headerText.
    const std::pair<const QString &, int *> integerKeys[] = {
        {key::wordsPerExercise, &s.wordsPerExercise},
        {key::goalPercent, &s.goalPercent},
        {key::attemptsPerWord, &s.attemptsPerWord},
        {key::timePressure, &s.timePressure},
    };
    for (const auto &[name, field] : integerKeys) {
        if (k == name) {
            const std::optional<int> number = parseInteger(value);
            if (!number)
                return KeyResult::BadNumber;
            *field = *number;
            return KeyResult::Applied;
        }
    }

    // Only the exact text "JA" is yes: "NEJ", "ja", "JA " with a space and an empty value all set
    // a field to false.
    const bool isYes = value == yes;
    const std::pair<const QString &, bool *> yesNoKeys[] = {
        {key::showFirst, &s.showFirst},     {key::showClues, &s.showClues},
        {key::allowTips, &s.allowTips},     {key::showLength, &s.showLength},
        {key::allCapitals, &s.allCapitals}, {key::locked, &s.locked},
    };
    for (const auto &[name, field] : yesNoKeys) {
        if (k == name) {
            *field = isYes;
            return KeyResult::Applied;
        }
    }

    // The file states the opposite of the field: SLUMPDRAG=JA gives sortedDraw = false, and
    // headerText turns it round again when writing.
    if (k == key::randomDraw)
        s.sortedDraw = !isYes;
    else if (k == key::fontName)
        s.fontName = value;
    else if (k == key::fontVar || k == key::fontPlaces)
        s.fontPlaces = value;
    else if (k == key::intro)
        s.intro = value;
    else
        return KeyResult::Unknown;
    return KeyResult::Applied;
}

QString headerText(const ExerciseSettings &s)
{
    const auto yesNo = [](bool b) { return b ? yes : no; };
    // INTRO has to stay ahead of the records, where its place as the last key line puts it: the
    // editor's reader takes pictures only from records that follow an INTRO line.
    const QStringList lines = {
        key::fontName + s.fontName,
        key::fontVar + s.fontPlaces,
        key::fontPlaces + s.fontPlaces,
        key::wordsPerExercise + QString::number(s.wordsPerExercise),
        key::goalPercent + QString::number(s.goalPercent),
        key::attemptsPerWord + QString::number(s.attemptsPerWord),
        key::timePressure + QString::number(s.timePressure),
        key::showFirst + yesNo(s.showFirst),
        key::showClues + yesNo(s.showClues),
        key::allowTips + yesNo(s.allowTips),
        key::randomDraw + yesNo(!s.sortedDraw),
        key::showLength + yesNo(s.showLength),
        key::allCapitals + yesNo(s.allCapitals),
        key::locked + yesNo(s.locked),
        key::intro + s.intro,
    };
    // join puts line ends only between the lines, so the last one is added here; without it the
    // first record would run on as part of the intro.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The file name of a medium that still exists; a medium that is gone is written as empty.
QString mediaNameForFile(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    // The folder is dropped, so "/ljud/hund.wav" is written as "hund.wav", and the editor needs
    // its MediaLookup to find the full path again.
    return info.exists() && !info.isDir() ? info.fileName() : QString();
}

QString recordText(const WordRecord &r)
{
    // All five bars are written even round empty fields: the word "hund" with the clue "djur" and
    // nothing else gives "erka|djur||||".
    const QChar bar = u'|';
    return scrambleWord(r.word) + bar + r.clue + bar + r.extraInfo + bar + r.tip + bar
        + mediaNameForFile(r.soundFile) + bar + mediaNameForFile(r.pictureFile);
}

} // namespace

void writeExercise(QIODevice &out, const ExerciseSettings &settings,
                   const QList<WordRecord> &storeRecords)
{
    out.write(codepage::toWindows1252(headerText(settings)));
    for (const WordRecord &record : storeRecords) {
        out.write(codepage::toWindows1252(recordText(record)));
        out.write(lineEnd);
    }
}

bool writeExerciseFile(const QString &path, const ExerciseSettings &settings,
                       const QList<WordRecord> &storeRecords, QString *errorString)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorString)
            *errorString = plainFileError(file.errorString());
        return false;
    }
    writeExercise(file, settings, storeRecords);
    // The results of the writes are not looked at on the way, since QSaveFile remembers a failed
    // write and its commit then fails.
    return commitSaveFile(file, errorString);
}

PlayerExercise readPlayerExercise(QIODevice &in, const QString &basefont)
{
    PlayerExercise exercise;
    exercise.settings = ExerciseSettings::playerDefaults(basefont);
    // Starts as true and is only ever lowered, by a bad number, a failed read or data that is no
    // exercise.
    exercise.readOk = true;

    ExerciseLineReader reader(in);
    bool knownKeyRead = false;
    for (;;) {
        // Taken before next() moves on, since a fetch has to seek to the first byte of the line.
        const qint64 start = reader.position();
        const std::optional<ExerciseLine> line = reader.next();
        if (!line)
            break;
        // The flag covers a whole chunk as it is buffered, so bytes further down can end the loop
        // before the line just returned is counted. The check after the loop then marks the data
        // as no exercise.
        if (reader.metForeignControl())
            break;
        if (line->kind == ExerciseLine::Kind::Key) {
            // Counts every key line, unknown ones and those between the records included.
            ++exercise.headerLineCount;
            const KeyResult applied = applyKey(exercise.settings, line->key, line->value);
            // Leaves at once with the counts so far and fileSize still -1. The check for known
            // keys is skipped, so a file whose first line is "ANTALORD=fem" is a failed read and
            // not refused as no exercise.
            if (applied == KeyResult::BadNumber) {
                exercise.readOk = false;
                return exercise;
            }
            knownKeyRead = knownKeyRead || applied == KeyResult::Applied;
        } else if (line->kind == ExerciseLine::Kind::Record) {
            const QString &word = line->fields.first();
            // The word is still scrambled here, but the shift works character for character, so
            // its length is already the right one.
            exercise.longestWord = std::max(exercise.longestWord, int(word.size()));
            if (isCountedRecord(*line)) {
                ++exercise.fileWordCount;
                // Past 2048 records only the count goes on; fetchLine finds record 2049 and later
                // ones by counting from the top.
                if (exercise.lineIndex.starts.size() < indexedRecordLimit)
                    exercise.lineIndex.starts.append(start);
            }
        }
    }
    // next() returns nothing both at the end and after a read error, so the two have to be told
    // apart here.
    if (reader.failed())
        exercise.readOk = false;
    // An empty file is refused here as well, as it has no known key.
    if (reader.metForeignControl() || !knownKeyRead) {
        exercise.readOk = false;
        exercise.notAnExercise = true;
    }
    // fetchLine compares this with the size of its own device before it relies on the starts.
    exercise.lineIndex.fileSize = in.size();
    return exercise;
}

QString notAnExerciseReason(const QString &path)
{
    return QStringLiteral("%1 är ingen övningsfil.").arg(QFileInfo(path).fileName());
}

namespace {

QString tooLargeReason(const QString &path)
{
    return QStringLiteral("%1 är för stor för att vara en övningsfil.")
        .arg(QFileInfo(path).fileName());
}

// The whole of a regular file of at most exerciseFileLimit bytes, and its stamp as it was before
// the reading (so that a change made while it is read shows later); nothing, with the reason, for
// anything else.
std::optional<QByteArray> wholeExerciseFile(const QString &path, QString *reason,
                                            FileStamp *stamp = nullptr)
{
    QFile file(path);
    if (!openRegularFileForReading(file, reason))
        return std::nullopt;
    if (stamp)
        *stamp = stampOf(file).value_or(FileStamp());
    // Tested before reading so that a huge file is never loaded.
    if (file.size() > exerciseFileLimit) {
        *reason = tooLargeReason(path);
        return std::nullopt;
    }
    // One byte more than allowed is asked for, so that growth shows: exactly 64 MiB passes, one
    // byte more is refused below.
    QByteArray content = file.read(exerciseFileLimit + 1);
    // read() returns an empty array on failure, just as for an empty file, so only error() tells
    // them apart.
    if (file.error() != QFileDevice::NoError) {
        *reason = QStringLiteral("Filen kan inte läsas.");
        return std::nullopt;
    }
    if (content.size() > exerciseFileLimit) { // it grew while it was read
        *reason = tooLargeReason(path);
        return std::nullopt;
    }
    return content;
}

} // namespace

PlayerExercise readPlayerExerciseFile(const QString &path, const QString &basefont)
{
    QString reason;
    FileStamp stamp;
    std::optional<QByteArray> content = wholeExerciseFile(path, &reason, &stamp);
    if (!content) {
        // readOk keeps its default of false, while the settings still get the player's defaults.
        PlayerExercise unreadable;
        unreadable.settings = ExerciseSettings::playerDefaults(basefont);
        unreadable.reason = reason;
        return unreadable;
    }
    // Read from the bytes kept for the fetches, so that what the first pass saw and what the
    // fetches compare with are the same.
    QBuffer buffer(&*content);
    buffer.open(QIODevice::ReadOnly);
    PlayerExercise exercise = readPlayerExercise(buffer, basefont);
    if (exercise.notAnExercise)
        exercise.reason = notAnExerciseReason(path);
    // Moved only after the first pass is done, because the buffer reads from *content through a
    // pointer.
    exercise.lineIndex.content = std::move(*content);
    exercise.lineIndex.stamp = stamp;
    return exercise;
}

namespace {

// The record at the reader's place, split the way the fetch splits it.
std::optional<WordRecord> fetchedRecord(ExerciseLineReader &reader)
{
    // The fetch rules pad a line to six fields and never make it a key line, so f[0] to f[5] exist
    // below. Only the word is unscrambled, and the media stay plain file names.
    const std::optional<ExerciseLine> line = reader.next(LineRules::Fetch);
    if (!line)
        return std::nullopt;
    const QStringList &f = line->fields;
    return WordRecord{unscrambleWord(f[0]), f[1], f[2], f[3], f[4], f[5]};
}

std::optional<WordRecord> fetchLine(QIODevice &in, const PlayerExercise &exercise, int n,
                                    bool indexUsable)
{
    if (n < 1)
        return std::nullopt;
    const QList<qint64> &starts = exercise.lineIndex.starts;
    // The starts are bare offsets and mean nothing in data of another size. A fileSize of -1 from
    // a broken-off first pass, or a record beyond the indexed ones, leads to the count below.
    if (indexUsable && exercise.lineIndex.fileSize == in.size() && n <= starts.size()) {
        // The seek must come before the reader is made, as the reader starts from the device's
        // current position.
        if (!in.seek(starts[n - 1]))
            return std::nullopt;
        ExerciseLineReader reader(in);
        return fetchedRecord(reader);
    }

    // Without a usable index the records are counted again from the top, as the first pass
    // counts them; the one found is read again from its start by the fetch's own rules.
    if (!in.seek(0))
        return std::nullopt;
    ExerciseLineReader reader(in);
    int counted = 0;
    for (;;) {
        const qint64 start = reader.position();
        const std::optional<ExerciseLine> line = reader.next();
        if (!line)
            return std::nullopt;
        // The order matters: counted goes up only for records the first pass counted too, so n
        // means the same record on both ways.
        if (isCountedRecord(*line) && ++counted == n) {
            // The reader has already taken bytes beyond this line into its buffer, so the device
            // is moved back and a fresh reader made.
            if (!in.seek(start))
                return std::nullopt;
            ExerciseLineReader again(in);
            return fetchedRecord(again);
        }
    }
}

} // namespace

std::optional<WordRecord> fetchRecord(QIODevice &in, const PlayerExercise &exercise, int n)
{
    return fetchLine(in, exercise, n, true);
}

std::optional<WordRecord> fetchRecordFromFile(const QString &path, const PlayerExercise &exercise,
                                              int n)
{
    // With the stamp unchanged the file is not opened at all; the record comes from the kept
    // bytes.
    const std::optional<FileStamp> now = stampOf(path);
    if (!now)
        return std::nullopt; // gone, or no longer a regular file
    // Written to, touched or replaced since the first pass: only the very same bytes let the run
    // go on.
    if (*now != exercise.lineIndex.stamp) {
        // Needed only because wholeExerciseFile writes its reason without checking for null; the
        // text is dropped. The exercise is const, so a new stamp is not stored, and after a mere
        // touch each later fetch compares the bytes again.
        QString reason;
        const std::optional<QByteArray> content = wholeExerciseFile(path, &reason);
        if (!content || *content != exercise.lineIndex.content)
            return std::nullopt;
    }
    // QBuffer wants a pointer to an array it may change, which the const exercise cannot give.
    QByteArray kept = exercise.lineIndex.content; // shared, not copied
    QBuffer buffer(&kept);
    buffer.open(QIODevice::ReadOnly);
    return fetchLine(buffer, exercise, n, true);
}

namespace {

// Leaves read false and the records empty, so that a half-read list never reaches the caller. The
// settings do: either the starting ones or those applied up to the failure.
EditorExercise notRead(const ExerciseSettings &settings, const QString &reason = {})
{
    EditorExercise unread;
    unread.settings = settings;
    unread.reason = reason;
    return unread;
}

// Hands back the starting settings, not those changed by lines of a file that is no exercise. The
// reason is left to the caller that knows the path.
EditorExercise notAnExercise(const ExerciseSettings &startSettings)
{
    EditorExercise refused = notRead(startSettings);
    refused.notAnExercise = true;
    return refused;
}

} // namespace

QString overLongLineReason()
{
    return QStringLiteral("Övningen har en rad med fler än %1 tecken och kan inte öppnas.")
        .arg(QLocale(QLocale::Swedish, QLocale::Sweden).toString(qlonglong(exerciseLineLimit)));
}

EditorExercise readExerciseFile(QIODevice &in, const ExerciseSettings &startSettings,
                                const MediaLookup &lookup)
{
    EditorExercise exercise;
    exercise.settings = startSettings;
    bool introRead = false;
    // Spares the lookup from being asked about an empty name.
    const auto findMedia = [&lookup](const QString &name, MediaKind kind) {
        return name.isEmpty() ? QString() : lookup(name, kind);
    };

    ExerciseLineReader reader(in);
    bool knownKeyRead = false;
    while (const std::optional<ExerciseLine> line = reader.next()) {
        // Checked before the line is used, so nothing from such data gets into the exercise.
        if (reader.metForeignControl())
            return notAnExercise(startSettings);
        // Kept whole or not at all: a text cut here would be saved cut.
        if (line->isOverLong())
            return notRead(exercise.settings, overLongLineReason());
        if (line->kind == ExerciseLine::Kind::Key) {
            const KeyResult applied = applyKey(exercise.settings, line->key, line->value);
            if (applied == KeyResult::BadNumber)
                return notRead(exercise.settings);
            knownKeyRead = knownKeyRead || applied == KeyResult::Applied;
            // Remembers that an INTRO line has passed; records before it get an empty picture even
            // when they name one.
            introRead = introRead || line->key == key::intro;
        } else if (line->kind == ExerciseLine::Kind::Record) {
            QStringList fields = line->fields;
            // The common rules give a record two to six fields, so "erka|djur" gets four empty
            // ones here and the indexes below stay in range.
            while (fields.size() < 6)
                fields.append(QString());
            exercise.records.append(
                WordRecord{unscrambleWord(fields[0]), fields[1], fields[2], fields[3],
                           findMedia(fields[4], MediaKind::Sound),
                           introRead ? findMedia(fields[5], MediaKind::Picture) : QString()});
        }
    }
    // Tested before the known keys, so that a file that broke off early counts as unread and not
    // as no exercise.
    if (reader.failed())
        return notRead(exercise.settings);
    if (!knownKeyRead)
        return notAnExercise(startSettings);
    exercise.read = true;
    return exercise;
}

EditorExercise readExerciseFile(const QString &path, const ExerciseSettings &startSettings,
                                const MediaLookup &lookup)
{
    QFile file(path);
    QString reason;
    if (!openRegularFileForReading(file, &reason))
        return notRead(startSettings, reason);
    EditorExercise exercise = readExerciseFile(file, startSettings, lookup);
    // The name for the message is known only here, as the reading above sees just a device.
    if (exercise.notAnExercise)
        exercise.reason = notAnExerciseReason(path);
    return exercise;
}
