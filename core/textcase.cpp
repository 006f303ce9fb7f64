#include "textcase.h"

QString upperSameLength(QStringView text)
{
    QString upper(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // toUpper of a single UTF-16 unit only maps to a single unit, so surrogates stay intact.
        upper[i] = c.isSurrogate() ? c : c.toUpper();
    }
    return upper;
}
