/*
 * Reads, writes and removes the one-line side file that holds an exercise's speech language.
 * Reading answers the default language for content it cannot accept, and keeping the default
 * removes the file, so no file and the default mean the same. Both directions share the path, the
 * key and the code check, so a line written here is accepted when read back.
 */
#include "speechlanguagefile.h"

#include "regularfile.h"
#include "savefile.h"
#include "speechlanguages.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace {

const QByteArray languageKey = QByteArrayLiteral("Talspråk=");
// The line is short; a larger file is not ours.
constexpr qint64 sideFileLimit = 256;

// espeak-ng's codes are ASCII letters, digits and hyphens ("sv", "en-gb-x-rp").
bool isLanguageCode(const QString &code)
{
    if (code.size() < 2 || code.size() > 32)
        return false;
    return std::all_of(code.cbegin(), code.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
    });
}

} // namespace

QString speechLanguageFilePath(const QString &exercisePath)
{
    return exercisePath + QStringLiteral(".uttal");
}

QString readSpeechLanguageFile(const QString &exercisePath)
{
    QFile file(speechLanguageFilePath(exercisePath));
    if (!openRegularFileForReading(file))
        return defaultSpeechLanguage;
    // One byte past the limit is read so that a longer line shows itself without loading the whole
    // file. Trimming also drops the line ending.
    const QByteArray line = file.read(sideFileLimit + 1).trimmed();
    if (line.size() > sideFileLimit || !line.startsWith(languageKey))
        return defaultSpeechLanguage;
    const QString code = QString::fromUtf8(line.mid(languageKey.size())).trimmed();
    return isLanguageCode(code) ? code : defaultSpeechLanguage;
}

bool keepSpeechLanguageFile(const QString &exercisePath, const QString &language, QString *why)
{
    const QString path = speechLanguageFilePath(exercisePath);
    // A code the reader would reject is treated like the default: the old file goes and nothing is
    // written.
    if (language == defaultSpeechLanguage || !isLanguageCode(language)) {
        if (!QFile::exists(path) || QFile::remove(path))
            return true;
        *why = QStringLiteral("Filen %1 kunde inte tas bort.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    QSaveFile file(path);
    const QByteArray bytes = languageKey + language.toUtf8() + "\r\n";
    QString reason;
    // QSaveFile leaves the old file in place until the commit. When opening or writing fails, the
    // commit is never reached, reason stays empty and the file's own error is reported.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
        && commitSaveFile(file, &reason))
        return true;
    *why = reason.isEmpty() ? file.errorString() : reason;
    return false;
}
