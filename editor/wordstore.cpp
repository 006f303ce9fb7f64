#include "wordstore.h"

#include "programfiles.h"

#include <QBuffer>
#include <QFile>
#include <QHash>

#include <cstdio>

namespace {

const QByteArray lineEnd = QByteArrayLiteral("\r\n");
constexpr char separator = '|';
// Changes that can be undone, each a copy of the whole store: at 999 words a few megabytes.
constexpr qsizetype undoLimit = 20;

} // namespace

// Reads the store line by line, from its file (a missing file reads as empty) or from the lines
// it could not write.
class WordStore::LineSource
{
public:
    explicit LineSource(const WordStore &store)
    {
        if (store.unwritten) {
            buffer.setData(*store.unwritten);
            device = &buffer;
        } else {
            file.setFileName(store.storePath);
            device = &file;
        }
        device->open(QIODevice::ReadOnly);
    }
    bool next(QByteArray &line)
    {
        if (!device->isOpen() || device->atEnd())
            return false;
        line = device->readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        return true;
    }

private:
    QFile file;
    QBuffer buffer;
    QIODevice *device = nullptr;
};

namespace {

// What one stored line holds, as copying with scan sees it: after exactly 1, 3, 4 or 5
// separators a character sets the clue, tip, sound or picture flag.
void scanLine(QByteArrayView line, PresenceFlags &flags)
{
    int separators = 0;
    for (char c : line) {
        if (c == separator) {
            ++separators;
            continue;
        }
        switch (separators) {
        case 1:
            flags.hasClue = true;
            break;
        case 3:
            flags.hasTip = true;
            break;
        case 4:
            flags.hasSound = true;
            break;
        case 5:
            flags.hasPicture = true;
            break;
        default:
            break;
        }
    }
}

// The content without the empty records at its end: the editor writes one at the new-word
// position whenever it stores the boxes, and such a record is no change anyone could undo.
QByteArrayView withoutTrailingEmptyRecords(QByteArrayView lines)
{
    const QByteArray emptyRecord = QByteArrayLiteral("|||||") + lineEnd;
    // A whole line only: "tre|||||" ends the same way and is a word.
    const auto endsWithEmptyRecord = [&emptyRecord](QByteArrayView rest) {
        return rest.endsWith(emptyRecord)
            && (rest.size() == emptyRecord.size()
                || rest[rest.size() - emptyRecord.size() - 1] == '\n');
    };
    while (endsWithEmptyRecord(lines))
        lines.chop(emptyRecord.size());
    return lines;
}

} // namespace

WordStore::WordStore(const QString &workDir)
    : storePath(workDir + editorStoreFileName)
    , scratch(workDir + editorScratchFileName)
{ }

QByteArray WordStore::recordLine(const WordRecord &r)
{
    const QChar bar = QLatin1Char(separator);
    return (r.word + bar + r.clue + bar + r.extraInfo + bar + r.tip + bar + r.soundFile + bar
            + r.pictureFile)
        .toUtf8();
}

WordRecord WordStore::parseRecordLine(QByteArrayView line)
{
    QString fields[6];
    int field = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != separator)
            continue;
        if (field < 6)
            fields[field] += QString::fromUtf8(line.sliced(start, i - start));
        if (field < 5)
            ++field;
        start = i + 1;
    }
    return WordRecord{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
}

QByteArray WordStore::content() const
{
    if (unwritten)
        return *unwritten;
    QFile file(storePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <typename Edit> bool WordStore::rebuild(Edit edit, std::optional<int> index)
{
    QFile out(scratch);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray before = index ? content() : QByteArray();
    QByteArray after;
    LineSource in(*this);
    bool ok = true;
    const auto write = [&](QByteArrayView line) {
        ok = ok && out.write(line.data(), line.size()) == line.size()
            && out.write(lineEnd) == lineEnd.size();
        if (index)
            after.append(line).append(lineEnd);
    };
    edit(in, write);
    ok = ok && out.flush();
    out.close();
    ok = ok && out.error() == QFileDevice::NoError;
    // rename() replaces the store in one step: it is either the old or the new one.
    if (!ok
        || std::rename(QFile::encodeName(scratch).constData(),
                       QFile::encodeName(storePath).constData())
            != 0) {
        QFile::remove(scratch);
        return false;
    }
    unwritten.reset(); // the file holds everything now
    if (index && withoutTrailingEmptyRecords(after) != withoutTrailingEmptyRecords(before)) {
        if (undoSteps.size() == undoLimit)
            undoSteps.removeFirst();
        undoSteps.append({before, *index, contentState});
        redoSteps.clear(); // a new change: what was undone before it no longer follows
        contentState = ++lastState;
    }
    return true;
}

bool WordStore::restore(const UndoStep &step)
{
    return rebuild([&step](LineSource &, const auto &write) {
        // Without the empty records at its end, which the word list never shows.
        QByteArray lines = withoutTrailingEmptyRecords(step.lines).toByteArray();
        QBuffer kept(&lines);
        kept.open(QIODevice::ReadOnly);
        while (!kept.atEnd()) {
            QByteArray line = kept.readLine();
            while (line.endsWith('\n') || line.endsWith('\r'))
                line.chop(1);
            write(line);
        }
    });
}

std::optional<int> WordStore::undo()
{
    if (undoSteps.isEmpty())
        return std::nullopt;
    const UndoStep step = undoSteps.last();
    const UndoStep undone{content(), step.index, contentState};
    if (!restore(step))
        return std::nullopt;
    undoSteps.removeLast();
    redoSteps.prepend(undone);
    contentState = step.state;
    return step.index;
}

std::optional<int> WordStore::redo()
{
    if (redoSteps.isEmpty())
        return std::nullopt;
    const UndoStep step = redoSteps.first();
    const UndoStep before{content(), step.index, contentState};
    if (!restore(step))
        return std::nullopt;
    redoSteps.removeFirst();
    undoSteps.append(before);
    contentState = step.state;
    return step.index;
}

bool WordStore::reset(const QList<WordRecord> &records)
{
    // Another exercise, or the same one saved: nothing to go back or forward to.
    undoSteps.clear();
    redoSteps.clear();
    contentState = resetState = ++lastState;
    if (rebuild([&records](LineSource &, const auto &write) {
            for (const WordRecord &record : records)
                write(recordLine(record));
        }))
        return true;
    // The records are what the editor shows and saves from now on; they reach the file with the
    // next change that can be written.
    QByteArray lines;
    for (const WordRecord &record : records)
        lines += recordLine(record) + lineEnd;
    unwritten = lines;
    return false;
}

void WordStore::removeFiles()
{
    unwritten.reset();
    undoSteps.clear();
    redoSteps.clear();
    QFile::remove(storePath);
    QFile::remove(scratch);
}

WordRecord WordStore::loadRecord(int index) const
{
    LineSource in(*this);
    QByteArray line;
    for (int i = 0; in.next(line); ++i) {
        if (i == index)
            return parseRecordLine(line);
    }
    return {};
}

QList<WordRecord> WordStore::records() const
{
    QList<WordRecord> all;
    LineSource in(*this);
    QByteArray line;
    while (in.next(line))
        all.append(parseRecordLine(line));
    return all;
}

int WordStore::recordCount() const
{
    LineSource in(*this);
    QByteArray line;
    int count = 0;
    while (in.next(line))
        ++count;
    return count;
}

bool WordStore::holdsWords() const
{
    LineSource in(*this);
    QByteArray line;
    while (in.next(line)) {
        if (parseRecordLine(line) != WordRecord{})
            return true;
    }
    return false;
}

bool WordStore::storeRecord(int index, const WordRecord &record, PresenceFlags &flags)
{
    PresenceFlags scanned = flags;
    const bool ok = rebuild(
        [&](LineSource &in, const auto &write) {
            QByteArray line;
            int i = 0;
            for (; i < index && in.next(line); ++i) {
                scanLine(line, scanned);
                write(line);
            }
            write(recordLine(record));
            in.next(line); // the old copy of the record, when there is one
            while (in.next(line)) {
                scanLine(line, scanned);
                write(line);
            }
        },
        index);
    if (ok)
        flags = scanned;
    return ok;
}

bool WordStore::insertEmpty(int index)
{
    return rebuild(
        [index](LineSource &in, const auto &write) {
            QByteArray line;
            for (int i = 0; i < index && in.next(line); ++i)
                write(line);
            write(recordLine(WordRecord{}));
            while (in.next(line))
                write(line);
        },
        index);
}

bool WordStore::remove(int index)
{
    return rebuild(
        [index](LineSource &in, const auto &write) {
            QByteArray line;
            for (int i = 0; in.next(line); ++i) {
                if (i != index)
                    write(line);
            }
        },
        index);
}

bool WordStore::setSoundFiles(const QList<std::pair<int, QString>> &soundFiles)
{
    if (soundFiles.isEmpty())
        return true;
    QHash<int, QString> soundOf;
    for (const auto &[index, file] : soundFiles)
        soundOf.insert(index, file);
    return rebuild(
        [&soundOf](LineSource &in, const auto &write) {
            QByteArray line;
            for (int i = 0; in.next(line); ++i) {
                const auto sound = soundOf.constFind(i);
                if (sound == soundOf.cend()) {
                    write(line);
                    continue;
                }
                WordRecord record = parseRecordLine(line);
                record.soundFile = *sound;
                write(recordLine(record));
            }
        },
        soundFiles.first().first);
}

bool WordStore::replaceRecords(const QList<WordRecord> &records, int index)
{
    return rebuild(
        [&records](LineSource &, const auto &write) {
            for (const WordRecord &record : records)
                write(recordLine(record));
        },
        index);
}

std::pair<bool, bool> WordStore::scanClueAndTip() const
{
    PresenceFlags flags;
    LineSource in(*this);
    QByteArray line;
    while (in.next(line))
        scanLine(line, flags);
    return {flags.hasClue, flags.hasTip};
}

QList<int> WordStore::indexesOfWord(const QString &word, int count) const
{
    QList<int> found;
    const QByteArray wanted = word.toUtf8();
    LineSource in(*this);
    QByteArray line;
    for (int i = 0; i < count && in.next(line); ++i) {
        const qsizetype bar = line.indexOf(separator);
        if (QByteArrayView(line).first(bar < 0 ? line.size() : bar) == wanted)
            found.append(i);
    }
    return found;
}
