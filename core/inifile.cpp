/*
 * Keeps a settings file in memory as raw lines and changes single lines of it. The constructor
 * loads and splits the file; each read or write then asks find for positions afresh, so nothing
 * has to be kept in step when lines are inserted. Integers and booleans pass through the string
 * methods. Changes stay in lines until save writes them all, ending each with CRLF.
 */
#include "inifile.h"

#include "fileerrortext.h"
#include "savefile.h"

#include <QFile>

#include <optional>

namespace {

// "[name]" gives name; any other line gives nothing.
std::optional<QString> sectionName(const QString &line)
{
    // "[ General ]" gives "General". "[]" gives an empty name, which still counts as a section
    // line and so ends the one before.
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']'))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return std::nullopt;
}

QString keyName(const QString &line)
{
    // Only the first equals sign divides: "a=b=c" has the key "a". A line without one gives an
    // empty name.
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 ? QString() : line.left(equals).trimmed();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(const QString &path)
    : path(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (file.size() > maxFileSize) {
        tooLarge = true;
        return;
    }
    // Asking for one byte more than allowed shows when the file holds more than size() reported.
    QByteArray content = file.read(maxFileSize + 1);
    if (content.size() > maxFileSize) {
        tooLarge = true;
        return;
    }
    // Left in place, the byte order mark would hide a section heading on the first line.
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    // "a\nb\n" splits into "a", "b" and an empty piece. An empty file gives one empty piece, so
    // lines ends up empty.
    lines = content.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
}

// The first section of that name counts, and the first matching key in it. For "[A]", "x=1", "",
// "[B]", looking up y in A gives sectionLine 0, keyLine -1 and sectionEnd 2, so a new key lands
// before the blank line.
IniFile::Position IniFile::find(const QString &section, const QString &key) const
{
    Position position;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]);
        if (const std::optional<QString> name = sectionName(line)) {
            if (position.sectionLine >= 0)
                break; // the next section begins
            if (sameName(*name, section)) {
                position.sectionLine = i;
                position.sectionEnd = i + 1;
            }
            continue;
        }
        if (position.sectionLine < 0)
            continue;
        if (!line.trimmed().isEmpty())
            position.sectionEnd = i + 1;
        if (position.keyLine < 0 && sameName(keyName(line), key))
            position.keyLine = i;
    }
    return position;
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const Position position = find(section, key);
    // Only a missing key gives the default; "key=" gives an empty string.
    if (position.keyLine < 0)
        return defaultValue;
    const QString line = QString::fromUtf8(lines[position.keyLine]);
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    // The empty default makes toInt fail for a missing key, just as for text or a number outside
    // int, so one test covers them all.
    const int value = readString(section, key, QString()).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QByteArray line = (key + u'=' + value).toUtf8();
    const Position position = find(section, key);
    if (position.keyLine >= 0) {
        // The key keeps the spelling it already has in the file.
        const QString existingKey = keyName(QString::fromUtf8(lines[position.keyLine]));
        lines[position.keyLine] = (existingKey + u'=' + value).toUtf8();
    } else if (position.sectionLine >= 0) {
        lines.insert(position.sectionEnd, line);
    } else {
        lines.append((u'[' + section + u']').toUtf8());
        lines.append(line);
    }
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::save(QString *errorString) const
{
    // Nothing was loaded in this case, so saving would replace the file with only the keys set
    // since.
    if (tooLarge) {
        if (errorString)
            *errorString = QStringLiteral("too large to be a settings file");
        return false;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // Write results need no check here: QSaveFile remembers a failed write, and its commit()
        // then fails.
        for (const QByteArray &line : lines) {
            file.write(line);
            file.write("\r\n");
        }
        return commitSaveFile(file, errorString);
    }
    if (errorString)
        *errorString = plainFileError(file.errorString());
    return false;
}
