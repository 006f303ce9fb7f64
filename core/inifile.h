// INI settings files: sections in square brackets, "key=value" lines. Reads with defaults and
// writes single keys, leaving every other line of the file exactly as it was.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class IniFile
{
public:
    // Reads the file when it exists; a missing, unreadable or oversized file reads as empty.
    explicit IniFile(const QString &path);

    // Section and key names are compared without regard to letter case; values are trimmed.
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue) const;
    // A value that is not a whole number gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // Read as an integer: any number but 0 is true; anything else gives the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Replaces the key's line, or adds it at the end of its section, or adds the section at the
    // end of the file. Nothing reaches the disk before save().
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    // Writes the file through a temporary file. A file too large to have been read is never
    // overwritten.
    bool save(QString *errorString = nullptr) const;

    // Settings files stay small; anything larger is not a settings file of ours.
    static constexpr qint64 maxFileSize = 1024 * 1024;

private:
    struct Position
    {
        qsizetype sectionLine = -1; // the "[section]" line, -1 when there is none
        qsizetype keyLine = -1; // the key's line, -1 when the section lacks it
        qsizetype sectionEnd = -1; // one past the section's last non-empty line
    };
    Position find(const QString &section, const QString &key) const;

    QString path;
    QList<QByteArray> lines; // UTF-8, without their line ends
    bool tooLarge = false;
};
