#include "filemask.h"

#include <QRegularExpression>

namespace {

QStringList splitMasks(const QString &masks)
{
    QStringList list = masks.split(u';', Qt::SkipEmptyParts);
    for (QString &mask : list)
        mask = mask.trimmed();
    list.removeAll(QString());
    return list;
}

} // namespace

bool matchesFileMask(const QString &fileName, const QString &masks)
{
    for (const QString &mask : splitMasks(masks)) {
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
