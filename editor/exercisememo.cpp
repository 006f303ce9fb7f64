/*
 * Turns an exercise's file name, settings and last known disk state into JSON and back, and keeps
 * that text in one file. The field tables pair JSON keys with members of ExerciseSettings, so
 * encode and decode walk the same lists. keep writes only when the encoded bytes differ from the
 * last ones this object wrote, and a failed write removes the file instead of leaving it stale.
 * recall reads the file and lets decode accept the whole or nothing.
 */
#include "exercisememo.h"

#include "programfiles.h"
#include "savefile.h"
#include "speechlanguages.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// A memo larger than this was not written by the editor: an introduction is one line of an
// exercise file, and an exercise line is far shorter.
constexpr qint64 memoSizeLimit = 4 * 1024 * 1024;

using IntField = int ExerciseSettings::*;
using BoolField = bool ExerciseSettings::*;
using TextField = QString ExerciseSettings::*;

// Each key is both written and demanded back: a setting added to one of these tables makes decode
// refuse memos written without it. One that may be absent needs its own handling, as
// speechLanguage has.
const std::pair<const char *, TextField> textFields[] = {
    {"fontName", &ExerciseSettings::fontName},
    {"fontPlaces", &ExerciseSettings::fontPlaces},
    {"intro", &ExerciseSettings::intro},
};
const std::pair<const char *, IntField> intFields[] = {
    {"wordsPerExercise", &ExerciseSettings::wordsPerExercise},
    {"goalPercent", &ExerciseSettings::goalPercent},
    {"attemptsPerWord", &ExerciseSettings::attemptsPerWord},
    {"timePressure", &ExerciseSettings::timePressure},
};
const std::pair<const char *, BoolField> boolFields[] = {
    {"showFirst", &ExerciseSettings::showFirst},   {"showClues", &ExerciseSettings::showClues},
    {"allowTips", &ExerciseSettings::allowTips},   {"sortedDraw", &ExerciseSettings::sortedDraw},
    {"showLength", &ExerciseSettings::showLength}, {"allCapitals", &ExerciseSettings::allCapitals},
    {"locked", &ExerciseSettings::locked},
};

const QString fileNameKey = QStringLiteral("fileName");
const QString proposedSaveNameKey = QStringLiteral("proposedSaveName");
const QString settingsKey = QStringLiteral("settings");
const QString diskStateKey = QStringLiteral("diskState");
// Later than the other settings: a memo an older editor left has none, and means Swedish.
const QString speechLanguageKey = QStringLiteral("speechLanguage");

// The checksum goes through Latin-1, which maps every byte to one character and back, so its bytes
// survive as JSON text.
QJsonObject encodeDiskState(const FileSnapshot &state)
{
    return {{QStringLiteral("path"), state.path},
            {QStringLiteral("size"), QString::number(state.size)},
            {QStringLiteral("modifiedMs"), QString::number(state.modifiedMs)},
            {QStringLiteral("checksum"), QString::fromLatin1(state.checksum)}};
}

// A disk state that is there must be whole; numbers are kept as text, since a JSON number
// cannot hold every 64-bit value exactly.
std::optional<FileSnapshot> decodeDiskState(const QJsonValue &value)
{
    if (value.isUndefined())
        return FileSnapshot{}; // nothing was known
    const QJsonObject object = value.toObject();
    const QJsonValue path = object.value(QStringLiteral("path"));
    const QJsonValue checksum = object.value(QStringLiteral("checksum"));
    bool sizeOk = false;
    bool modifiedOk = false;
    FileSnapshot state;
    // A missing or non-text number becomes an empty string here, which fails to parse and clears
    // the flag, so absence and damage are both caught by the one test below.
    state.size = object.value(QStringLiteral("size")).toString().toLongLong(&sizeOk);
    state.modifiedMs =
        object.value(QStringLiteral("modifiedMs")).toString().toLongLong(&modifiedOk);
    if (!value.isObject() || !path.isString() || !checksum.isString() || !sizeOk || !modifiedOk)
        return std::nullopt;
    state.path = path.toString();
    state.checksum = checksum.toString().toLatin1();
    return state;
}

} // namespace

ExerciseMemo::ExerciseMemo(const QString &workDir)
    : memoPath(workDir + editorMemoFileName)
{ }

QByteArray ExerciseMemo::encode(const ExerciseOutline &outline)
{
    QJsonObject settings;
    for (const auto &[name, field] : textFields)
        settings.insert(QLatin1String(name), outline.settings.*field);
    for (const auto &[name, field] : intFields)
        settings.insert(QLatin1String(name), outline.settings.*field);
    for (const auto &[name, field] : boolFields)
        settings.insert(QLatin1String(name), outline.settings.*field);
    settings.insert(speechLanguageKey, outline.speechLanguage);
    const QJsonObject memo{{fileNameKey, outline.fileName},
                           {proposedSaveNameKey, outline.proposedSaveName},
                           {settingsKey, settings},
                           {diskStateKey, encodeDiskState(outline.diskState)}};
    return QJsonDocument(memo).toJson();
}

// Every field must be there with its own type: a memo that is cut off or mixed up brings back
// nothing rather than some settings and defaults for the rest.
std::optional<ExerciseOutline> ExerciseMemo::decode(const QByteArray &bytes)
{
    // Broken JSON gives a null document and so an empty object, which the test for the file name
    // then turns away.
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QJsonObject memo = document.object();
    const QJsonObject settings = memo.value(settingsKey).toObject();
    if (!memo.value(fileNameKey).isString() || !memo.value(proposedSaveNameKey).isString())
        return std::nullopt;
    ExerciseOutline outline;
    outline.fileName = memo.value(fileNameKey).toString();
    outline.proposedSaveName = memo.value(proposedSaveNameKey).toString();
    if (outline.fileName.isEmpty())
        return std::nullopt;
    const std::optional<FileSnapshot> diskState = decodeDiskState(memo.value(diskStateKey));
    if (!diskState)
        return std::nullopt;
    outline.diskState = *diskState;
    for (const auto &[name, field] : textFields) {
        const QJsonValue value = settings.value(QLatin1String(name));
        if (!value.isString())
            return std::nullopt;
        outline.settings.*field = value.toString();
    }
    for (const auto &[name, field] : intFields) {
        const QJsonValue value = settings.value(QLatin1String(name));
        // A fraction is refused: 12.5 cast to int is 12 and no longer equal. The -1 is what a
        // value of another type yields, and it is never stored, as isDouble fails for it.
        const double number = value.toDouble(-1.0);
        if (!value.isDouble() || number != static_cast<int>(number))
            return std::nullopt;
        outline.settings.*field = static_cast<int>(number);
    }
    for (const auto &[name, field] : boolFields) {
        const QJsonValue value = settings.value(QLatin1String(name));
        if (!value.isBool())
            return std::nullopt;
        outline.settings.*field = value.toBool();
    }
    // An absent key passes this test and takes the default below; a key of another type refuses
    // the whole memo.
    const QJsonValue speechLanguage = settings.value(speechLanguageKey);
    if (!speechLanguage.isUndefined() && !speechLanguage.isString())
        return std::nullopt;
    outline.speechLanguage = speechLanguage.toString(defaultSpeechLanguage);
    return outline;
}

bool ExerciseMemo::keep(const ExerciseOutline &outline)
{
    const QByteArray bytes = encode(outline);
    // lastWritten is empty until the first successful write, so the first call always writes, even
    // over a memo left on disk by an earlier session.
    if (lastWritten == bytes)
        return true;
    QSaveFile file(memoPath);
    // The steps stop at the first failure. After a short write the file is never committed, and
    // QSaveFile then drops its temporary file when it is destroyed.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
        && commitSaveFile(file)) {
        lastWritten = bytes;
        return true;
    }
    removeFile();
    return false;
}

std::optional<ExerciseOutline> ExerciseMemo::recall() const
{
    QFile file(memoPath);
    // The size is tested before readAll, so that an oversized file is not taken into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > memoSizeLimit)
        return std::nullopt;
    return decode(file.readAll());
}

void ExerciseMemo::removeFile()
{
    // Forgotten together with the file: otherwise a later keep with the same outline would return
    // true with no memo on disk.
    lastWritten.reset();
    QFile::remove(memoPath);
}
