/*
 * Turns a word into a shuffled row of tiles, lays the row out, follows a drag and judges the
 * order, keeping no state between calls. During a drag, targetSlot() picks the slot from the
 * tiles' home edges and leftsWhileDragging() opens room there. The order is then read back from
 * the left edges, or changed directly by movedTile().
 */
#include "arrangeletters.h"

#include "textcase.h"

#include <algorithm>
#include <numeric>

namespace {

// One pass of the shuffle: none to 180 moves, each taking a character from before the last two
// places (the first place for a two-character text) to the end.
void shufflePass(QString &letters, QRandomGenerator &random)
{
    // Draws 0 to 19 move nothing, 20 gives one move and 199 gives 180.
    const int draw = int(random.bounded(200));
    if (draw < 20)
        return;
    const int length = int(letters.size());
    for (int move = 0; move < draw - 19; ++move) {
        // The text must not be empty, which both calls in shuffleLetters() ensure.
        const int from = length > 2 ? int(random.bounded(length - 2)) : 0;
        const QChar taken = letters.at(from);
        letters.remove(from, 1);
        letters.append(taken);
    }
}

bool hasAnotherOrder(const QString &word)
{
    return std::any_of(word.cbegin(), word.cend(), [&word](QChar c) { return c != word.front(); });
}

QList<int> rowFrom(int firstLeft, const QList<int> &widths)
{
    QList<int> lefts;
    int left = firstLeft;
    for (const int width : widths) {
        lefts << left;
        left += width + tileGap;
    }
    return lefts;
}

} // namespace

QChar tileCaption(QChar letter)
{
    return letter == u' ' ? QChar(u'_') : letter;
}

QString shuffleLetters(const QString &word, QRandomGenerator &random)
{
    QString letters = word;
    if (hasAnotherOrder(word)) {
        // A pass may move nothing or come back to the word, so it is repeated; without the check
        // above, a word like "aaa" would loop forever.
        do
            shufflePass(letters, random);
        while (letters == word);
    }
    const qsizetype spaces = letters.count(u' ');
    if (spaces > 0) {
        letters.remove(u' ');
        letters.append(QString(spaces, u' '));
        shufflePass(letters, random);
    }
    return letters;
}

QList<int> newRowLefts(const QList<int> &widths, int panelWidth)
{
    const int rowWidth = std::accumulate(widths.cbegin(), widths.cend(), 0);
    return rowFrom(panelWidth / 2 - rowWidth / 2, widths);
}

QList<int> resizedRowLefts(const QList<int> &widths, int panelWidth)
{
    // Three 20-pixel tiles in a 200-pixel panel count as 75 wide and start at 63; newRowLefts()
    // counts 60 and starts at 70.
    const int rowWidth =
        std::accumulate(widths.cbegin(), widths.cend(), 0) + tileGap * int(widths.size());
    return rowFrom(panelWidth / 2 - rowWidth / 2, widths);
}

int clampedTileLeft(int left, int panelWidth)
{
    return std::clamp(left, 0, std::max(0, panelWidth));
}

int targetSlot(const QList<int> &homes, int dragged, int draggedLeft)
{
    // With homes 0, 25, 50 and 75 and tile 1 dragged to 55, three homes are passed, its own among
    // them, so the slot is 2.
    const int passed = int(std::count_if(homes.cbegin(), homes.cend(),
                                         [draggedLeft](int home) { return home <= draggedLeft; }));
    // Its own home, once passed, is not a place to make room at.
    return passed > dragged ? passed - 1 : passed;
}

QList<int> leftsWhileDragging(const QList<int> &homes, int dragged, int target)
{
    QList<int> lefts = homes;
    for (int tile = 0; tile < homes.size(); ++tile) {
        // Edges are read from homes, not from lefts, so that one shifted tile does not carry the
        // next along.
        if (tile >= target && tile < dragged)
            lefts[tile] = homes.at(tile + 1);
        else if (tile > dragged && tile <= target)
            lefts[tile] = homes.at(tile - 1);
    }
    return lefts;
}

QList<int> orderByLeft(const QList<int> &lefts)
{
    QList<int> order(lefts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&lefts](int a, int b) { return lefts.at(a) < lefts.at(b); });
    return order;
}

QString orderedByLeft(const QString &row, const QList<int> &lefts)
{
    QString ordered;
    for (const int tile : orderByLeft(lefts))
        ordered += row.at(tile);
    return ordered;
}

QString movedTile(const QString &row, int from, int to)
{
    QString moved = row;
    const QChar tile = moved.at(from);
    moved.remove(from, 1);
    // The place to is counted after the removal: "abcd" from 0 to 2 becomes "bcad".
    moved.insert(to, tile);
    return moved;
}

QList<bool> misplacedTiles(const QString &row, const QString &word)
{
    const QString shown = upperSameLength(row);
    const QString wanted = upperSameLength(word);
    QList<bool> misplaced;
    // Characters are compared, not tiles, so equal letters may swap places; a tile beyond the
    // word's end is misplaced.
    for (qsizetype i = 0; i < shown.size(); ++i)
        misplaced << (i >= wanted.size() || shown.at(i) != wanted.at(i));
    return misplaced;
}
