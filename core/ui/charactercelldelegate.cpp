/*
 * Paints a cell in layers: a white ground, then the character or the red hatching, and last the
 * frame, so a barred cell can show that it is current too. The view is asked which cell is
 * current, and the Active colours are used even when the window is inactive.
 */
#include "charactercelldelegate.h"

#include "charactergrid.h"

#include <QAbstractItemView>
#include <QPainter>

void CharacterCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const QRect cell = option.rect;
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    const bool current = view && view->currentIndex() == index;
    painter->save();
    painter->setClipRect(cell);
    if (charactergrid::isBarred({index.row(), index.column()})) {
        painter->fillRect(cell, Qt::white);
        painter->setPen(Qt::red);
        painter->setBrush(QBrush(Qt::red, Qt::DiagCrossPattern));
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
    } else {
        const QColor highlight = option.palette.color(QPalette::Active, QPalette::Highlight);
        QColor background = Qt::white;
        if (current) {
            background = highlight;
            background.setAlpha(50);
        }
        // The tint is mostly transparent, so it needs the white beneath it.
        painter->fillRect(cell, Qt::white);
        painter->fillRect(cell, background);
        painter->setPen(Qt::black);
        painter->setFont(option.font);
        painter->drawText(cell, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
    }
    if (current) {
        // Three pixels of the highlight colour, inside the cell so the grid lines stay.
        const QColor frame = option.palette.color(QPalette::Active, QPalette::Highlight);
        QPen pen(frame, 3);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // A pen 3 wide reaches 1.5 to each side of its line, so this inset puts its outer edge
        // exactly on the cell's edge.
        painter->drawRect(QRectF(cell).adjusted(1.5, 1.5, -1.5, -1.5));
    }
    painter->restore();
}
