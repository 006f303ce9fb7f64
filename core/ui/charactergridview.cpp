#include "charactergridview.h"

#include "charactercelldelegate.h"
#include "charactergrid.h"
#include "charactergridmodel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// A section holds its cell and the grid line drawn at its right or bottom edge.
constexpr int gridLine = 1;

} // namespace

CharacterGridView::CharacterGridView(QWidget *parent)
    : QTableView(parent)
{
    setModel(new CharacterGridModel(this));
    setItemDelegate(new CharacterCellDelegate(this));
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    horizontalHeader()->setDefaultSectionSize(cellWidth + gridLine);
    verticalHeader()->setDefaultSectionSize(cellHeight + gridLine);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false); // Tab goes on to the buttons
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // At its full width the grid needs no horizontal bar; only a dialog squeezed onto a small
    // screen does.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setCornerButtonEnabled(false);
    setCurrentIndex(model()->index(0, 0));
}

int CharacterGridView::fullWidth() const
{
    return charactergrid::columns * (cellWidth + gridLine) + 2 * frameWidth()
        + verticalScrollBar()->sizeHint().width();
}

void CharacterGridView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit acceptRequested();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        QTableView::keyPressEvent(event);
        return;
    case Qt::Key_Escape: // the dialog's Avbryt
    case Qt::Key_Tab: // on to the buttons
    case Qt::Key_Backtab:
        event->ignore();
        return;
    default:
        // Typed characters would search the grid; the picker only moves by the keys above.
        if (!event->text().isEmpty() && !(event->modifiers() & Qt::ControlModifier)) {
            event->accept();
            return;
        }
        event->ignore();
    }
}

void CharacterGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !cell.isValid()) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    // The cell double-clicked is the one accepted, whatever the press before it did.
    setCurrentIndex(cell);
    event->accept();
    emit acceptRequested();
}
