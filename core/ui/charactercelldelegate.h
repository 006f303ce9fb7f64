// Draws one cell of the character picker: the character centred on white in the grid's face,
// the barred cell as red cross-hatching, and the current cell with a strong frame so that it
// can be followed from the keyboard.
#pragma once

#include <QStyledItemDelegate>

class CharacterCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
