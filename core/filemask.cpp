/*
 * Matches file names against masks, rewrites masks for Qt's dialogs, and resolves a typed name to
 * an existing file. The mask functions all go through splitMasks, so they agree on separators and
 * blanks; findTypedFile works from plain suffixes instead.
 */
#include "filemask.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QStringList splitMasks(const QString &masks)
{
    QStringList list = masks.split(u';', Qt::SkipEmptyParts);
    for (QString &mask : list)
        mask = mask.trimmed();
    // SkipEmptyParts drops only pieces with no characters; a blank one, as in "*.wav; ;*.mid",
    // becomes empty by the trimming and goes here.
    list.removeAll(QString());
    return list;
}

} // namespace

bool matchesFileMask(const QString &fileName, const QString &masks)
{
    for (const QString &mask : splitMasks(masks)) {
        // The converted expression is anchored at both ends, so "*.mvx" does not match
        // "a.mvx.bak".
        const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(mask),
                                         QRegularExpression::CaseInsensitiveOption);
        if (pattern.match(fileName).hasMatch())
            return true;
    }
    return false;
}

QStringList caseInsensitiveNameFilters(const QString &masks)
{
    QStringList filters;
    for (const QString &mask : splitMasks(masks)) {
        QString filter;
        for (QChar c : mask) {
            const QChar lower = c.toLower();
            const QChar upper = c.toUpper();
            // Characters without case, such as "*", "." and digits, stay as they are.
            if (lower != upper)
                filter += u'[' + QString(lower) + upper + u']';
            else
                filter += c;
        }
        filters << filter;
    }
    return filters;
}

QString fileDialogNameFilter(const QString &description, const QString &masks)
{
    return description + QStringLiteral(" (") + splitMasks(masks).join(u' ') + QStringLiteral(") (")
        + caseInsensitiveNameFilters(masks).join(u' ') + u')';
}

QString findTypedFile(const QString &folder, const QString &typed, const QStringList &suffixes)
{
    if (typed.trimmed().isEmpty())
        return {};
    // A typed absolute path overrides folder, and a typed subfolder moves the search there.
    const QFileInfo typedInfo(QDir(folder), typed);
    const QDir where = typedInfo.absoluteDir();
    const QString name = typedInfo.fileName();
    QStringList candidates{name};
    for (const QString &suffix : suffixes) {
        const QString withSuffix = name + u'.' + suffix;
        if (!name.endsWith(u'.' + suffix, Qt::CaseInsensitive))
            candidates << withSuffix;
    }
    const QStringList files = where.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // The name without an added suffix is tried first in any case: typing "mat" finds "MAT" before
    // "mat.mvx".
    for (const QString &candidate : candidates) {
        // The name as written wins over another that differs only in case.
        if (files.contains(candidate))
            return where.filePath(candidate);
        for (const QString &file : files) {
            if (file.compare(candidate, Qt::CaseInsensitive) == 0)
                return where.filePath(file);
        }
    }
    return {};
}
