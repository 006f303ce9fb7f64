// Which code each cell of the character picker's grid stands for, and the barred cell.
#include "charactergrid.h"

#include <QTest>

using namespace charactergrid;

// Qt Test runs each slot once per row of the "_data" table named after it, and QFETCH reads the
// columns back by name. Rows and columns count from 0, and a cell's code is 32 + 32 * row +
// column.
class TestCharacterGrid : public QObject
{
    Q_OBJECT

private slots:
    void cellsAndCodes_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("pickable");
        QTest::addRow("top left is the space") << 0 << 0 << 32 << true;
        QTest::addRow("next to the top left") << 0 << 1 << 33 << true;
        QTest::addRow("end of the first row") << 0 << 31 << 63 << true;
        QTest::addRow("first of the second row") << 1 << 0 << 64 << true;
        QTest::addRow("left of the barred cell") << 4 << 5 << 165 << true;
        // 32 + 32 * 4 + 6 = 166. The barred cell still has a code and a place in the grid; it only
        // yields no pick.
        QTest::addRow("barred cell") << 4 << 6 << 166 << false;
        QTest::addRow("right of the barred cell") << 4 << 7 << 167 << true;
        QTest::addRow("barred column one row up") << 3 << 6 << 134 << true;
        QTest::addRow("a ring") << 5 << 5 << 197 << true;
        QTest::addRow("bottom right") << 99 << 31 << 3231 << true;
    }

    void cellsAndCodes()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, code);
        QFETCH(bool, pickable);
        const Cell cell{row, column};
        QCOMPARE(codeAt(cell), code);
        // codeAt and cellOf must undo each other, for the barred cell too.
        QCOMPARE(cellOf(code), std::optional<Cell>(cell));
        QCOMPARE(isBarred(cell), !pickable);
        QCOMPARE(pickedCode(cell), pickable ? std::optional<int>(code) : std::nullopt);
    }

    void outsideTheGrid_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addRow("above") << -1 << 0;
        QTest::addRow("left") << 0 << -1;
        // By the formula alone row 0, column 32 would give 64, the code of row 1, column 0, so the
        // column has to be checked by itself.
        QTest::addRow("right") << 0 << 32;
        QTest::addRow("below") << 100 << 0;
    }

    void outsideTheGrid()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QCOMPARE(pickedCode({row, column}), std::nullopt);
    }

    void codesOutsideTheGridHaveNoCell_data()
    {
        QTest::addColumn<int>("code");
        QTest::addRow("control character") << 31;
        // One past 32 + 32 * 99 + 31 = 3231, the code of the bottom right cell.
        QTest::addRow("past the last row") << 3232;
        QTest::addRow("null") << 0;
    }

    void codesOutsideTheGridHaveNoCell()
    {
        QFETCH(int, code);
        QCOMPARE(cellOf(code), std::nullopt);
    }

    void everyCodeOnce()
    {
        for (int code = firstCode; code <= lastCode; ++code) {
            const std::optional<Cell> cell = cellOf(code);
            // A failed QVERIFY leaves the test, so the cell is dereferenced only when there is
            // one.
            QVERIFY(cell);
            QCOMPARE(codeAt(*cell), code);
            QVERIFY(cell->column >= 0 && cell->column < columns);
            QVERIFY(cell->row >= 0 && cell->row < rows);
        }
    }
};

QTEST_GUILESS_MAIN(TestCharacterGrid)
#include "tst_charactergrid.moc"
