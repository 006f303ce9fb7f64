// The character picker's grid: which character code each cell stands for. The grid lists the
// codes from the space upwards, 32 to a row, so that a row holds one block of 32 codes; one cell
// is barred and can never be picked.
#pragma once

#include <optional>

namespace charactergrid {

constexpr int columns = 32;
constexpr int rows = 100;
constexpr int firstCode = 32;
constexpr int lastCode = (rows + 1) * columns - 1; // 3231
constexpr int barredCode = 166;

struct Cell
{
    int row = 0;
    int column = 0;
    bool operator==(const Cell &) const = default;
};

// The code of the cell; the cell must lie in the grid.
constexpr int codeAt(Cell cell)
{
    return (cell.row + 1) * columns + cell.column;
}

// The cell that shows code, or nothing for a code outside the grid.
std::optional<Cell> cellOf(int code);

bool isBarred(Cell cell);

// The code a cell gives when it is accepted, or nothing for the barred cell and for a cell
// outside the grid.
std::optional<int> pickedCode(Cell cell);

} // namespace charactergrid
