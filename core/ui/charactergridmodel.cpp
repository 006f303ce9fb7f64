/*
 * Computes each answer from the cell's row and column through charactergrid and stores nothing
 * itself. A barred cell shows empty text, but its accessible text still names the character and
 * adds that it cannot be chosen.
 */
#include "charactergridmodel.h"

#include "charactergrid.h"

using namespace charactergrid;

int CharacterGridModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rows;
}

int CharacterGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant CharacterGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Cell cell{index.row(), index.column()};
    const int code = codeAt(cell);
    switch (role) {
    case Qt::DisplayRole:
        return isBarred(cell) ? QString() : QString(QChar(char16_t(code)));
    case Qt::AccessibleTextRole:
        return isBarred(cell) ? accessibleCharacterName(code) + QStringLiteral(", kan inte väljas")
                              : accessibleCharacterName(code);
    default:
        return {};
    }
}

Qt::ItemFlags CharacterGridModel::flags(const QModelIndex &index) const
{
    // The barred cell can be the current cell too: accepting it is what is refused.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString accessibleCharacterName(int code)
{
    // Padded to four hexadecimal digits: code 32 gives "0020", and the whole name is "mellanslag,
    // U+0020".
    const QString hex = QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper();
    // A space says nothing when read out, so it is named.
    const QString shown =
        code == 32 ? QStringLiteral("mellanslag") : QString(QChar(char16_t(code)));
    return shown + QStringLiteral(", U+") + hex;
}
