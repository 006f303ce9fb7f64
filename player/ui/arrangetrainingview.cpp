#include "arrangetrainingview.h"

#include "arrangeletters.h"
#include "lettertile.h"
#include "playerlayout.h"
#include "runstate.h"

#include <QFrame>
#include <QPalette>

ArrangeTrainingView::ArrangeTrainingView(const RunState &run, QRandomGenerator &random,
                                         const QString &basefont, QWidget *parent)
    : QObject(parent)
    , letterPanel(new QFrame(parent))
    , run(run)
    , random(random)
    , basefont(basefont)
{
    letterPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    letterPanel->setAutoFillBackground(true);
    QPalette silver = letterPanel->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    letterPanel->setPalette(silver);
    letterPanel->setAccessibleName(QStringLiteral("Bokstäver att ordna"));
    letterPanel->hide();
}

void ArrangeTrainingView::startWord()
{
    removeTiles();
    tileRow = shuffleLetters(run.currentRecord.word, random);
    judged = false;
    keyboardPlace = 0;
    lifted = false;
}

void ArrangeTrainingView::showBoard()
{
    if (tileRow.isEmpty())
        return;
    letterPanel->show();
    buildTiles();
}

// A new row in the order of tileRow, centred on the letters alone.
void ArrangeTrainingView::buildTiles()
{
    removeTiles();
    const QFont font = tileFont();
    for (const QChar letter : std::as_const(tileRow)) {
        auto *tile = new LetterTile(tileCaption(letter), font, letterPanel);
        connect(tile, &LetterTile::pressed, this, [this, tile](QPoint at) { pressTile(tile, at); });
        connect(tile, &LetterTile::dragged, this, &ArrangeTrainingView::dragTile);
        connect(tile, &LetterTile::released, this, &ArrangeTrainingView::dropTile);
        tile->show();
        rowTiles << tile;
    }
    placeTiles(newRowLefts(tileWidths(), letterPanel->width()));
    showKeyboardPlace();
    nameTiles();
}

// Later, because a tile may be the one whose mouse event is being handled.
void ArrangeTrainingView::removeTiles()
{
    for (LetterTile *tile : std::as_const(rowTiles)) {
        tile->hide();
        tile->deleteLater();
    }
    rowTiles.clear();
    draggedTile = -1;
}

QFont ArrangeTrainingView::tileFont() const
{
    QFont font(basefont);
    font.setPointSize(std::max(1, letterPanel->height() / 4));
    return font;
}

int ArrangeTrainingView::tileTop() const
{
    return letterPanel->height() / 3;
}

QList<int> ArrangeTrainingView::tileWidths() const
{
    QList<int> widths;
    for (const LetterTile *tile : rowTiles)
        widths << tile->width();
    return widths;
}

void ArrangeTrainingView::placeTiles(const QList<int> &lefts)
{
    for (int i = 0; i < rowTiles.size(); ++i)
        rowTiles.at(i)->move(lefts.at(i), tileTop());
}

void ArrangeTrainingView::showKeyboardPlace()
{
    for (int i = 0; i < rowTiles.size(); ++i) {
        LetterTile *tile = rowTiles.at(i);
        tile->setKeyboardMark(i == keyboardPlace && !judged);
        if (i == keyboardPlace && lifted)
            tile->setLook(LetterTile::Look::Moving);
    }
}

// Screen readers read each tile as its letter and place in the row, and tell a misplaced one.
void ArrangeTrainingView::nameTiles(const QList<bool> &misplaced)
{
    for (int i = 0; i < rowTiles.size(); ++i) {
        const QChar letter = tileRow.at(i);
        QString name = QStringLiteral("Bokstav %1: %2")
                           .arg(i + 1)
                           .arg(letter == u' ' ? QStringLiteral("mellanslag") : QString(letter));
        if (i < misplaced.size() && misplaced.at(i))
            name += QStringLiteral(", missad");
        rowTiles.at(i)->setAccessibleName(name);
    }
}

bool ArrangeTrainingView::takesMoves() const
{
    return run.running && !judged && !rowTiles.isEmpty();
}

void ArrangeTrainingView::handleCharacter(QChar key, TrainingHost &)
{
    if (key != u' ' || !takesMoves())
        return;
    lifted = !lifted;
    rowTiles.at(keyboardPlace)
        ->setLook(lifted ? LetterTile::Look::Moving : LetterTile::Look::Resting);
}

void ArrangeTrainingView::handleMoveKey(int key)
{
    if (!takesMoves())
        return;
    const int last = int(rowTiles.size()) - 1;
    int place = keyboardPlace;
    if (key == Qt::Key_Left)
        place = std::max(0, place - 1);
    else if (key == Qt::Key_Right)
        place = std::min(last, place + 1);
    else if (key == Qt::Key_Home)
        place = 0;
    else if (key == Qt::Key_End)
        place = last;
    if (place == keyboardPlace)
        return;
    if (lifted) {
        tileRow = movedTile(tileRow, keyboardPlace, place);
        rowTiles.move(keyboardPlace, place);
        keyboardPlace = place;
        // The same layout as the window's after every key, so that the row stands still while
        // a tile is carried and put down.
        placeTiles(resizedRowLefts(tileWidths(), letterPanel->width()));
        nameTiles();
    } else {
        keyboardPlace = place;
        showKeyboardPlace();
    }
}

QRect ArrangeTrainingView::typingArea() const
{
    if (keyboardPlace >= rowTiles.size())
        return letterPanel->geometry();
    const LetterTile *tile = rowTiles.at(keyboardPlace);
    return tile->geometry().translated(letterPanel->pos());
}

TrainingModeView::Verdict ArrangeTrainingView::judge()
{
    // A word of spaces alone has no tiles; its empty row is judged all the same, or the run
    // could not go on past it.
    if (judged)
        return Verdict::NotJudged;
    judged = true;
    cancelDrag();
    if (lifted) {
        lifted = false;
        rowTiles.at(keyboardPlace)->setLook(LetterTile::Look::Resting);
    }
    showKeyboardPlace();
    return tileRow == run.currentRecord.word ? Verdict::Solved : Verdict::Missed;
}

bool ArrangeTrainingView::showJudgement(TrainingHost &host)
{
    if (tileRow == run.currentRecord.word) {
        host.playCue(QStringLiteral("Clap.wav"));
        return host.pause(2000);
    }
    const QList<bool> misplaced = misplacedTiles(tileRow, run.currentRecord.word);
    for (int i = 0; i < rowTiles.size(); ++i)
        rowTiles.at(i)->setLook(misplaced.at(i) ? LetterTile::Look::Misplaced
                                                : LetterTile::Look::Resting);
    nameTiles(misplaced);
    return true;
}

// After a change of size the row is laid out again, its gaps counted in the centring.
void ArrangeTrainingView::layOut(const PlayerLayout &layout)
{
    letterPanel->setGeometry(layout.letterPanel);
    if (rowTiles.isEmpty() || draggedTile >= 0)
        return;
    const QFont font = tileFont();
    for (LetterTile *tile : std::as_const(rowTiles))
        tile->setTileFont(font);
    placeTiles(resizedRowLefts(tileWidths(), letterPanel->width()));
}

void ArrangeTrainingView::clear()
{
    removeTiles();
    tileRow.clear();
    letterPanel->hide();
}

void ArrangeTrainingView::pressTile(LetterTile *tile, QPoint at)
{
    if (!takesMoves() || draggedTile >= 0)
        return;
    if (lifted) { // the mouse takes over from the keyboard
        lifted = false;
        rowTiles.at(keyboardPlace)->setLook(LetterTile::Look::Resting);
    }
    draggedTile = int(rowTiles.indexOf(tile));
    dropSlot = draggedTile;
    grip = at;
    homes.clear();
    for (const LetterTile *each : std::as_const(rowTiles))
        homes << each->x();
    tile->setLook(LetterTile::Look::Moving);
    tile->raise();
}

// The tile follows the pointer, held where it was gripped; the others make room where it would
// drop.
void ArrangeTrainingView::dragTile(QPoint at)
{
    if (draggedTile < 0)
        return;
    LetterTile *tile = rowTiles.at(draggedTile);
    const int left = clampedTileLeft(tile->x() + at.x() - grip.x(), letterPanel->width());
    tile->move(left, tile->y() + at.y() - grip.y());
    const int slot = targetSlot(homes, draggedTile, left);
    if (slot == dropSlot)
        return;
    const QList<int> lefts = leftsWhileDragging(homes, draggedTile, slot);
    for (int i = 0; i < rowTiles.size(); ++i) {
        if (i != draggedTile)
            rowTiles.at(i)->move(lefts.at(i), rowTiles.at(i)->y());
    }
    dropSlot = slot;
}

// The row is read in the order of the tiles' left edges and laid out anew, the keyboard going on
// from the tile just dropped.
void ArrangeTrainingView::dropTile()
{
    if (draggedTile < 0)
        return;
    rowTiles.at(draggedTile)->setLook(LetterTile::Look::Resting);
    QList<int> lefts;
    for (const LetterTile *tile : std::as_const(rowTiles))
        lefts << tile->x();
    const QList<int> order = orderByLeft(lefts);
    QString reorderedRow;
    QList<LetterTile *> reorderedTiles;
    for (const int tile : order) {
        reorderedRow += tileRow.at(tile);
        reorderedTiles << rowTiles.at(tile);
    }
    keyboardPlace = int(order.indexOf(draggedTile));
    draggedTile = -1;
    tileRow = reorderedRow;
    rowTiles = reorderedTiles;
    placeTiles(newRowLefts(tileWidths(), letterPanel->width()));
    showKeyboardPlace();
    nameTiles();
}

// A judgement in the middle of a drag (time ran out) takes the row as it stood before it.
void ArrangeTrainingView::cancelDrag()
{
    if (draggedTile < 0)
        return;
    rowTiles.at(draggedTile)->setLook(LetterTile::Look::Resting);
    draggedTile = -1;
    placeTiles(homes);
}
