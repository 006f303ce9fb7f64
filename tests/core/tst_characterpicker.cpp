// The character picker dialog driven as a user drives it: keys, double-clicks and buttons on the
// real dialog while it waits.
#include "charactergridmodel.h"
#include "charactergridview.h"
#include "characterpickerdialog.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs act on the dialog once it waits; the dialog is closed with "Avbryt" if act left it open.
std::optional<QChar> pickWhile(CharacterPickerDialog &dialog, const std::function<void()> &act)
{
    // The timer is queued before pick() starts and fires once the dialog's event loop runs, so act
    // works on an open dialog. A failed check inside act returns from act alone, after which the
    // visibility test below closes the dialog.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        act();
        if (dialog.isVisible())
            dialog.reject(); // act failed half-way: the test must not hang
    });
    // Blocks until the dialog closes, so the locals that act captures by reference are still alive
    // while it runs. The result is empty when the dialog was cancelled.
    return dialog.pick(QStringLiteral("DejaVu Sans"));
}

// Sets the cell without any key press, so that a test's starting point does not depend on the
// navigation it checks.
void makeCurrent(CharacterPickerDialog &dialog, int row, int column)
{
    dialog.grid->setCurrentIndex(dialog.grid->model()->index(row, column));
}

QModelIndex current(const CharacterPickerDialog &dialog)
{
    return dialog.grid->currentIndex();
}

void doubleClickCell(CharacterPickerDialog &dialog, int row, int column)
{
    // visualRect gives viewport coordinates, which is why the click is sent to the viewport and
    // not to the grid itself. The cell must be scrolled into view, or the point falls outside the
    // viewport.
    const QRect cell = dialog.grid->visualRect(dialog.grid->model()->index(row, column));
    QTest::mouseDClick(dialog.grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

// Most checks need the dialog open, so a test hands pickWhile a lambda that presses keys or
// buttons and notes what it sees in local variables. The results are compared after pickWhile
// returns, where a failed check ends the whole test. Each test builds its own dialog, so no
// remembered cell carries over between tests.
class TestCharacterPicker : public QObject
{
    Q_OBJECT

private slots:
    void showsItsTexts()
    {
        CharacterPickerDialog dialog(22, CharacterPickerDialog::Placement::OnScreen);
        std::optional<QChar> picked = pickWhile(dialog, [&] {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Välj bokstav / tecken"));
            QCOMPARE(dialog.prompt->text(), QStringLiteral("Välj det tecken du vill infoga:"));
            QCOMPARE(dialog.okButton->text(), QStringLiteral("Ok"));
            QCOMPARE(dialog.cancelButton->text(), QStringLiteral("Avbryt"));
            QCOMPARE(dialog.helpButton->text(), QStringLiteral("Hjälp"));
            // The grid has the focus from the start, so that arrow keys and Return work without a
            // click first.
            QCOMPARE(dialog.focusWidget(), dialog.grid);
            QCOMPARE(dialog.grid->font().pointSize(), 16);
            QCOMPARE(dialog.grid->font().family(), QStringLiteral("DejaVu Sans"));
            dialog.cancelButton->click();
        });
        QCOMPARE(picked, std::nullopt);
    }

    void firstUseIsTheTopLeftCell()
    {
        CharacterPickerDialog dialog(22, CharacterPickerDialog::Placement::OnScreen);
        // No cell is made current here: Return accepts whatever the dialog opened on, which must
        // be row 0, column 0, the space with code 32.
        const std::optional<QChar> picked =
            pickWhile(dialog, [&] { QTest::keyClick(dialog.grid, Qt::Key_Return); });
        QCOMPARE(picked, std::optional<QChar>(u' '));
        QCOMPARE(dialog.pickedCode(), 32);
    }

    void barredCellKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("moveKey");
        QTest::addColumn<int>("code");
        // Three ways of accepting times two neighbours give six rows. The neighbours of the barred
        // code 166 are 165 and 167.
        for (const char *how : {"Enter", "double-click", "Ok"}) {
            // The key is cast to int because the column is declared as int, and Qt Test wants the
            // streamed type to match the declared one.
            QTest::addRow("%s, then the cell to the left", how) << how << int(Qt::Key_Left) << 165;
            QTest::addRow("%s, then the cell to the right", how)
                << how << int(Qt::Key_Right) << 167;
        }
    }

    void barredCellKeepsTheDialogOpen()
    {
        QFETCH(QString, how);
        QFETCH(int, moveKey);
        QFETCH(int, code);
        CharacterPickerDialog dialog(22, CharacterPickerDialog::Placement::OnScreen);
        // Used twice with the same way of accepting: first on the barred cell, where it must do
        // nothing, then on a neighbour, where it must pick. The second use shows that the first
        // was refused because of the cell and not because the action missed.
        const auto accept = [&] {
            if (how == u"Enter")
                QTest::keyClick(dialog.grid, Qt::Key_Return);
            else if (how == u"Ok")
                dialog.okButton->click();
            else
                doubleClickCell(dialog, current(dialog).row(), current(dialog).column());
        };
        bool stayedOpen = false;
        const std::optional<QChar> picked = pickWhile(dialog, [&] {
            makeCurrent(dialog, 4, 6);
            accept();
            // Noted here and checked after the dialog has closed. The row is compared as well,
            // since a refused pick must leave the current cell where it was.
            stayedOpen = dialog.isVisible() && current(dialog).row() == 4;
            dialog.grid->setFocus();
            QTest::keyClick(dialog.grid, Qt::Key(moveKey));
            accept();
        });
        QVERIFY(stayedOpen);
        QCOMPARE(picked, std::optional<QChar>(QChar(char16_t(code))));
        QCOMPARE(dialog.pickedCode(), code);
    }

    void keysMoveTheCurrentCell_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addRow("right") << QList<int>{Qt::Key_Right} << 10 << 11;
        QTest::addRow("left") << QList<int>{Qt::Key_Left} << 10 << 9;
        QTest::addRow("down") << QList<int>{Qt::Key_Down} << 11 << 10;
        QTest::addRow("up") << QList<int>{Qt::Key_Up} << 9 << 10;
        QTest::addRow("home: start of the row") << QList<int>{Qt::Key_Home} << 10 << 0;
        QTest::addRow("end: end of the row") << QList<int>{Qt::Key_End} << 10 << 31;
        // An item view normally answers typed letters by searching for a matching item, which
        // would make the current cell jump. In this grid it must stay at row 10, column 10.
        QTest::addRow("typed letters are ignored")
            << QList<int>{Qt::Key_A, Qt::Key_Z, Qt::Key_Space} << 10 << 10;
    }

    void keysMoveTheCurrentCell()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, row);
        QFETCH(int, column);
        CharacterPickerDialog dialog(22, CharacterPickerDialog::Placement::OnScreen);
        // The cell as numbers: an index would outlive the dialog's event loop.
        int reachedRow = -1;
        int reachedColumn = -1;
        pickWhile(dialog, [&] {
            // Row 10, column 10 has room on all four sides, so no move is stopped by an edge.
            makeCurrent(dialog, 10, 10);
            for (int key : keys)
                QTest::keyClick(dialog.grid, Qt::Key(key));
            reachedRow = current(dialog).row();
            reachedColumn = current(dialog).column();
            QVERIFY(dialog.isVisible());
            dialog.cancelButton->click();
        });
        QCOMPARE(reachedRow, row);
        QCOMPARE(reachedColumn, column);
    }

    void pageKeysMoveByAPage()
    {
        CharacterPickerDialog dialog(22, CharacterPickerDialog::Placement::OnScreen);
        int down = 0;
        // Starts on a value that differs from the expected 0, so the test cannot pass if the
        // lambda never gets this far.
        int backUp = -1;
        pickWhile(dialog, [&] {
            makeCurrent(dialog, 0, 3);
            QTest::keyClick(dialog.grid, Qt::Key_PageDown);
            down = current(dialog).row();
            QTest::keyClick(dialog.grid, Qt::Key_PageUp);
            backUp = current(dialog).row();
            QCOMPARE(current(dialog).column(), 3);
            dialog.cancelButton->click();
        });
        QVERIFY2(down > 3, qPrintable(QString::number(down))); // several rows show at a time
        QCOMPARE(backUp, 0);
    }

    void reopensOnTheLastCellInView()
    {
        CharacterPickerDialog dialog(22, CharacterPickerDialog::Placement::OnScreen);
        // Far down, so that the grid must scroll to show it again.
        std::optional<QChar> picked = pickWhile(dialog, [&] {
            makeCurrent(dialog, 80, 4);
            QTest::keyClick(dialog.grid, Qt::Key_Return);
        });
        // Row 80, column 4 has code 32 + 32 * 80 + 4 = 81 * 32 + 4 = 2596.
        QCOMPARE(picked, std::optional<QChar>(QChar(char16_t(81 * 32 + 4))));
        // Moves the view away from row 80, so that the check during the second opening is not met
        // merely by the old scroll position.
        dialog.grid->scrollToTop();
        makeCurrent(dialog, 80, 4); // as left
        bool inView = false;
        picked = pickWhile(dialog, [&] {
            const QRect cell = dialog.grid->visualRect(current(dialog));
            // contains() asks for the whole cell, so a cell cut off by the edge of the viewport
            // does not count as shown.
            inView = dialog.grid->viewport()->rect().contains(cell);
            // One step right of the remembered cell gives 2597, which shows that the keys carry on
            // from that cell and not from the top left.
            QTest::keyClick(dialog.grid, Qt::Key_Right);
            QTest::keyClick(dialog.grid, Qt::Key_Return);
        });
        QVERIFY(inView);
        QCOMPARE(picked, std::optional<QChar>(QChar(char16_t(81 * 32 + 5))));
    }

    void cancelAfterMovingPicksNothing()
    {
        CharacterPickerDialog dialog(22, CharacterPickerDialog::Placement::OnScreen);
        // Picks the space first, so that there is an earlier code, 32, for the cancelled round to
        // leave alone.
        pickWhile(dialog, [&] { QTest::keyClick(dialog.grid, Qt::Key_Return); });
        const std::optional<QChar> picked = pickWhile(dialog, [&] {
            // Down and Right lead to row 1, column 1, code 65. That code must show up neither in
            // the result nor in pickedCode().
            QTest::keyClick(dialog.grid, Qt::Key_Down);
            QTest::keyClick(dialog.grid, Qt::Key_Right);
            dialog.cancelButton->click();
        });
        QCOMPARE(picked, std::nullopt);
        QCOMPARE(dialog.pickedCode(), 32); // still the earlier pick
        const std::optional<QChar> escaped =
            pickWhile(dialog, [&] { QTest::keyClick(dialog.grid, Qt::Key_Escape); });
        QCOMPARE(escaped, std::nullopt);
    }

    void helpAsksForTheTopic_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addRow("editor") << 22;
        QTest::addRow("player") << 24;
    }

    void helpAsksForTheTopic()
    {
        QFETCH(int, topic);
        CharacterPickerDialog dialog(topic, CharacterPickerDialog::Placement::OnScreen);
        // The spy has to be connected before the click, or the signal would be missed.
        QSignalSpy help(&dialog, &CharacterPickerDialog::helpRequested);
        bool stayedOpen = false;
        pickWhile(dialog, [&] {
            dialog.helpButton->click();
            stayedOpen = dialog.isVisible();
            dialog.cancelButton->click();
        });
        QVERIFY(stayedOpen);
        // One click gives one signal, and its argument is the topic handed to the constructor. The
        // dialog shows no help itself and stays open.
        QCOMPARE(help.size(), 1);
        QCOMPARE(help.at(0).at(0).toInt(), topic);
    }

    void cellsAreNamedForScreenReaders_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("name");
        // 32 + 32 * 6 + 5 = 229, which is E5 in hexadecimal; the name pads it to four digits.
        QTest::addRow("a ring") << 6 << 5 << "å, U+00E5";
        QTest::addRow("capital A diaeresis") << 5 << 4 << "Ä, U+00C4";
        // A space would be read as nothing, so its name holds a word in place of the character.
        QTest::addRow("the space") << 0 << 0 << "mellanslag, U+0020";
        QTest::addRow("barred") << 4 << 6 << "¦, U+00A6, kan inte väljas";
        QTest::addRow("bottom right") << 99 << 31 << QString(QChar(3231)) + ", U+0C9F";
    }

    void cellsAreNamedForScreenReaders()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, name);
        CharacterGridView grid;
        grid.show();
        // Qt keeps the returned interface in its own cache, so the test must not delete it.
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&grid);
        QVERIFY(table && table->tableInterface());
        QAccessibleInterface *cell = table->tableInterface()->cellAt(row, column);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), name);
    }

    void fitsTheScreenWithFullSizeCells()
    {
        QWidget opener;
        opener.resize(300, 200);
        opener.move(100, 150);
        opener.show();
        CharacterPickerDialog dialog(22, CharacterPickerDialog::Placement::OnOpener, &opener);
        QRect frame;
        QRect cell;
        pickWhile(dialog, [&] {
            // Both rectangles are taken while the dialog is open, since the frame and the cell
            // layout are those of a shown window.
            frame = dialog.frameGeometry();
            cell = dialog.grid->visualRect(dialog.grid->model()->index(0, 0));
            dialog.cancelButton->click();
        });
        QVERIFY(dialog.screen()->availableGeometry().contains(frame));
        // 845 by 440 is the upper limit of the dialog itself; the extra 100 pixels leave room for
        // the window frame.
        QVERIFY(frame.width() <= 845 + 100 && dialog.width() <= 845 && dialog.height() <= 440);
        QCOMPARE(cell.size(), QSize(24, 30)); // the grid lines lie between the cells
        const QSize screen = dialog.screen()->availableGeometry().size();
        // A smaller screen may force a smaller dialog, so the full size is demanded only where it
        // fits with some space to spare.
        if (screen.width() > 900 && screen.height() > 520)
            QCOMPARE(dialog.size(), QSize(845, 440));
    }

    void drawsCharactersAndTheBarredCell()
    {
        CharacterPickerDialog dialog(22, CharacterPickerDialog::Placement::OnScreen);
        QImage image;
        QRect barred;
        QRect letter;
        QRect space;
        pickWhile(dialog, [&] {
            // Keeps the current cell's highlight away from the three cells measured below, where
            // its pixels could be counted. Row 0 at the top also brings rows 1 and 4 into the
            // picture.
            makeCurrent(dialog, 0, 0);
            dialog.grid->scrollToTop();
            image = dialog.grid->viewport()->grab().toImage();
            barred = dialog.grid->visualRect(dialog.grid->model()->index(4, 6));
            // 32 + 32 * 1 + 23 = 87, the code of "W".
            letter = dialog.grid->visualRect(dialog.grid->model()->index(1, 23)); // W
            space = dialog.grid->visualRect(dialog.grid->model()->index(4, 0)); // no-break space
            dialog.cancelButton->click();
        });
        // Counts the pixels of one 24 by 30 cell for which wanted is true; each true adds 1. Cell
        // rectangles are in device-independent pixels while the image is in device pixels, hence
        // the multiplication by the pixel ratio.
        const auto count = [&image](const QRect &r, auto wanted) {
            int n = 0;
            for (int y = r.top(); y < r.top() + 30; ++y) {
                for (int x = r.left(); x < r.left() + 24; ++x)
                    n += wanted(image.pixelColor(QPoint(x, y) * image.devicePixelRatio()));
            }
            return n;
        };
        // The thresholds leave room for blended edge pixels, which are not pure red.
        const auto red = [](const QColor &c) {
            return c.red() > 200 && c.green() < 60 && c.blue() < 60;
        };
        const auto dark = [](const QColor &c) { return c.lightness() < 100; };
        QVERIFY(count(barred, red) > 50); // frame and cross-hatching
        QCOMPARE(count(barred, dark), 0); // no character
        QVERIFY(count(letter, dark) > 10);
        QCOMPARE(count(letter, red), 0);
        QCOMPARE(count(space, dark), 0);
    }
};

// Widgets need a QApplication, which this main function creates.
QTEST_MAIN(TestCharacterPicker)
#include "tst_characterpicker.moc"
