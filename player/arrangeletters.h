// Arrange-letters training as rules on texts and positions: the shuffle of a word into a row of
// letter tiles, the row's layout, how a dragged tile pushes the others aside and where it lands,
// and the judgement of the order. Tiles are counted from 0 in the order of the row. A row is held
// as the text of its characters in row order; a tile shows its character, a space as "_".
#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QString>

inline constexpr int tileGap = 5; // pixels between two tiles of the row

// What a tile shows for a character of the word.
QChar tileCaption(QChar letter);

// The word's characters in a new order, one per tile. The order always differs from the word's
// own, unless no other order exists (one character, or all characters alike), and then the word
// is shown as it stands. Spaces go to the end and a further pass mixes them in. Random numbers
// come from the run's generator only.
QString shuffleLetters(const QString &word, QRandomGenerator &random);

// Left edges of a new row of tiles of these widths, centred in a panel of panelWidth.
QList<int> newRowLefts(const QList<int> &widths, int panelWidth);
// Left edges when the row is laid out again in place: after the window changed size or a key
// was handled, and while the keyboard carries a tile. The centring counts the gaps as well, so
// the row then starts a little further left than a new row does.
QList<int> resizedRowLefts(const QList<int> &widths, int panelWidth);

// A dragged tile's left edge, kept within the panel.
int clampedTileLeft(int left, int panelWidth);

// The slot a tile dragged to draggedLeft would drop into, given every tile's left edge when the
// drag began (its home). A home that the dragged tile's left edge has reached counts as passed.
int targetSlot(const QList<int> &homes, int dragged, int draggedLeft);

// Where the other tiles stand while the dragged tile hovers over target: those between the
// target and the dragged tile's home step one home towards that home, the rest stay home. The
// dragged tile's own entry is its home.
QList<int> leftsWhileDragging(const QList<int> &homes, int dragged, int target);

// The tiles (by their place in the row) in the order of their left edges, ties keeping the row's
// order: the new row after a drop.
QList<int> orderByLeft(const QList<int> &lefts);
QString orderedByLeft(const QString &row, const QList<int> &lefts);

// The row with the tile at from taken out and put in at to.
QString movedTile(const QString &row, int from, int to);

// Per tile, whether it stands where the word does not have its character; compared without
// regard to letter case.
QList<bool> misplacedTiles(const QString &row, const QString &word);
