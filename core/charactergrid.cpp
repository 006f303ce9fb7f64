/*
 * Converts codes to cells and back by integer arithmetic on the row width.
 */
#include "charactergrid.h"

namespace charactergrid {

std::optional<Cell> cellOf(int code)
{
    if (code < firstCode || code > lastCode)
        return std::nullopt;
    // Code 166 gives row 166 / 32 - 1 = 4 and column 6.
    return Cell{code / columns - 1, code % columns};
}

bool isBarred(Cell cell)
{
    return codeAt(cell) == barredCode;
}

std::optional<int> pickedCode(Cell cell)
{
    if (cell.row < 0 || cell.row >= rows || cell.column < 0 || cell.column >= columns
        || isBarred(cell))
        return std::nullopt;
    return codeAt(cell);
}

} // namespace charactergrid
