// Typing and editing an attempt on the board of normal training, and what each key redraws.
#include "normalboard.h"

#include <QTest>

// Plays short key strings on a NormalBoard and compares the row text, the cursor column and single
// cells with the expected picture. Each test builds its own board, gives it a word with
// startWord() before the first key, and goes on to the next row by endAttemptEntry() followed by
// startNextAttempt(). Columns and rows count from 1, and cell() takes the column first. The slots
// ending in _data supply the table for the slot of the same name without that ending.
class TestBoardEntry : public QObject
{
    Q_OBJECT

    // Each key is one character: letters are typed, '<' is Backspace, 'D' Delete, 'E' End,
    // 'H' Home, 'L' Left, 'R' Right.
    static void press(NormalBoard &board, const QString &keys)
    {
        // The capitals D, E, H, L and R and the sign < are commands here, so a test that wants one
        // of them as text has to call typeCharacter() itself.
        for (QChar key : keys) {
            switch (key.unicode()) {
            case '<':
                board.backspace(false);
                break;
            case 'D':
                board.navigate(NormalBoard::Move::Delete, false);
                break;
            case 'E':
                board.navigate(NormalBoard::Move::End, false);
                break;
            case 'H':
                board.navigate(NormalBoard::Move::Home, false);
                break;
            case 'L':
                board.navigate(NormalBoard::Move::Left, false);
                break;
            case 'R':
                board.navigate(NormalBoard::Move::Right, false);
                break;
            default:
                // With false the letter keeps the case it was typed in; capitalsKeepTheirPlace()
                // passes true.
                board.typeCharacter(key, false);
            }
        }
    }

private slots:
    void keys_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("cursor");
        QTest::addRow("typing moves right") << 4 << ""
                                            << "kat"
                                            << "kat" << 4;
        // The cursor cannot go beyond column 3, so after "hun" the d replaces the n and the e
        // replaces the d.
        QTest::addRow("typing past the last column overwrites it") << 3 << ""
                                                                   << "hunde"
                                                                   << "hue" << 3;
        // Home goes from column 2 to column 1, so k replaces the h that was given and the cursor
        // ends on 2 again.
        QTest::addRow("first letter shown, Home, type") << 4 << "h"
                                                        << "Hk"
                                                        << "k" << 2;
        // End goes to the last column, not to the end of the text, and fills the way with spaces:
        // five of them before column 6.
        QTest::addRow("End on an empty row") << 6 << ""
                                             << "E"
                                             << "     " << 6;
        // Left puts the cursor on the a. Deleting it leaves one space, so the row is not empty
        // afterwards.
        QTest::addRow("Delete the only letter leaves a space") << 4 << ""
                                                               << "aLD"
                                                               << " " << 1;
        QTest::addRow("Delete past the end changes nothing") << 4 << ""
                                                             << "abD"
                                                             << "ab" << 3;
        QTest::addRow("Backspace in column 1 does nothing") << 4 << ""
                                                            << "<"
                                                            << "" << 1;
        // Two Lefts take the cursor from 4 to 2. Backspace removes the a in column 1, b and c
        // close up, and the cursor follows to 1.
        QTest::addRow("Backspace deletes before the cursor") << 5 << ""
                                                             << "abcLL<"
                                                             << "bc" << 1;
        // The o typed in column 2 replaces the a; nothing is pushed to the right.
        QTest::addRow("Left and overwrite") << 5 << ""
                                            << "katLLo"
                                            << "kot" << 3;
        // The first row has no attempt above it to copy a letter from, so Right writes a space.
        // rightCopiesThePreviousAttempt() covers the row below.
        QTest::addRow("Right on row 1 pads with a space") << 5 << ""
                                                          << "aR"
                                                          << "a " << 3;
        QTest::addRow("Left stops at column 1") << 5 << ""
                                                << "LLL"
                                                << "" << 1;
    }
    void keys()
    {
        QFETCH(int, cols);
        QFETCH(QString, firstRow);
        QFETCH(QString, keys);
        NormalBoard board;
        // The 2 goes with a first row of one letter, the column after that letter; an empty first
        // row goes with 1.
        board.startWord(cols, 3, firstRow.isEmpty() ? 1 : 2, firstRow);
        board.drawBoard();
        press(board, keys);
        QTEST(board.row(1), "row");
        QTEST(board.cursorCol(), "cursor");
        // drawBoard() left the cursor cell as EmptyWithCursor, so LetterWithCursor here proves
        // that the keys redrew it, even a Backspace or Left that changed neither text nor column.
        // Note that letterAt() takes the row first, the reverse of cell().
        const BoardCell cursorCell = board.cell(board.cursorCol(), 1);
        QCOMPARE(cursorCell.state, LetterWithCursor);
        QCOMPARE(cursorCell.letter, board.letterAt(1, board.cursorCol()));
    }

    void rightCopiesThePreviousAttempt()
    {
        NormalBoard board;
        board.startWord(6, 3, 1, QString());
        press(board, QStringLiteral("katt"));
        board.endAttemptEntry();
        board.startNextAttempt(QString());
        // Each Right on row 2 takes over the letter above it, so four of them rebuild "katt" and
        // leave the cursor on column 5.
        press(board, QStringLiteral("RRRR"));
        QCOMPARE(board.row(2), QStringLiteral("katt"));
        QCOMPARE(board.cursorCol(), 5);
        QCOMPARE(board.cell(3, 2), (BoardCell{Plain, QLatin1Char('t')}));
    }

    void clickMovesTheCursorOnlyOnTheCurrentRow_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("moved");
        QTest::addRow("row above") << 1 << 1 << false;
        QTest::addRow("on the text") << 2 << 2 << true;
        // After "xy" the cursor is already on column 3. The click counts as accepted all the same,
        // so the result tells whether the place is allowed, not whether the column changed.
        QTest::addRow("just past the text") << 3 << 2 << true;
        QTest::addRow("two past the text") << 4 << 2 << false;
    }
    void clickMovesTheCursorOnlyOnTheCurrentRow()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(bool, moved);
        NormalBoard board;
        board.startWord(6, 3, 1, QString());
        press(board, QStringLiteral("ab"));
        board.endAttemptEntry();
        board.startNextAttempt(QString());
        press(board, QStringLiteral("xy"));
        QCOMPARE(board.click(col, row), moved);
        // A refused click leaves the cursor where typing put it, on column 3.
        QCOMPARE(board.cursorCol(), moved ? col : 3);
    }

    void repaintShowsTheCursorCellEmpty()
    {
        NormalBoard board;
        board.startWord(4, 2, 1, QString());
        press(board, QStringLiteral("abL"));
        // Left draws the letter under the cursor; the full repaint below shows the same cell
        // blank. The two ways of drawing differ on purpose in this test, so neither expectation
        // can stand for the other.
        QCOMPARE(board.cell(2, 1), (BoardCell{LetterWithCursor, QLatin1Char('b')}));
        board.drawBoard();
        QCOMPARE(board.cell(2, 1), (BoardCell{EmptyWithCursor, QLatin1Char(' ')}));
        QCOMPARE(board.cell(1, 1), (BoardCell{Plain, QLatin1Char('a')}));
    }

    void judgedRowsShowTheirMarks()
    {
        NormalBoard board;
        board.startWord(4, 2, 1, QString());
        press(board, QStringLiteral("takt"));
        board.endAttemptEntry();
        Mapsvar marks{};
        // Marks are indexed from 0 and columns from 1: marks[0] belongs to the t in column 1 and
        // marks[1] to the a in column 2. The entries left at zero show as Plain.
        marks[0] = Elsewhere;
        marks[1] = RightPlace;
        board.setRowMarks(1, marks);
        board.startNextAttempt(QString());
        board.drawBoard();
        QCOMPARE(board.cell(1, 1).state, Ring);
        QCOMPARE(board.cell(2, 1).state, Square);
        QCOMPARE(board.cell(3, 1).state, Plain);
        QCOMPARE(board.cell(1, 2).state, EmptyWithCursor);
    }

    void nothingIsDrawnAfterTheRunEnded()
    {
        NormalBoard board;
        board.startWord(4, 1, 1, QString());
        board.drawBoard();
        board.setEnded(true);
        // The cell must still look as drawBoard() left it, which shows that the key drew nothing
        // once the run had ended.
        board.typeCharacter(QLatin1Char('a'), false);
        QCOMPARE(board.cell(1, 1), (BoardCell{EmptyWithCursor, QLatin1Char(' ')}));
    }

    void capitalsKeepTheirPlace()
    {
        NormalBoard board;
        board.startWord(4, 1, 1, QString());
        board.typeCharacter(QChar(u'ö'), true);
        // Upper-casing ß as a string gives "SS", which would take two columns. The board has to
        // keep one character for each key, so ß stays as it is.
        board.typeCharacter(QChar(u'ß'), true);
        QCOMPARE(board.row(1), QStringLiteral("Öß"));
    }
};

// Runs without a GUI application, so the board under test must not need widgets.
QTEST_GUILESS_MAIN(TestBoardEntry)
#include "tst_boardentry.moc"
