// "Anpassa bild" through the real dialog: zooming, the viewport's frame and scroll bars, panning
// with the mouse and the keys, and what "Spara bild..." writes where. The program also runs this
// test at a screen scale of 2, where a saved picture must keep its size in pixels.
#include "pictureeditordialog.h"
#include "picturesave.h"
#include "pictureview.h"
#include "scriptedprompts.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The whole pattern comes to 150 x 100 pixels, less than the 200 x 130 the viewport shows, so it
// opens at 100 % with room to spare. Many numbers in the tests below follow from this.
constexpr int blockSide = 25;

// 6 x 4 blocks of 25 x 25 pixels, each of its own colour.
QRgb blockColour(int column, int row)
{
    // With column 0..5 and row 0..3 the channels stay within 20..220, 30..210 and 75..200, and the
    // 24 colours all differ. One column to the right changes red by 40 and blue by 25, one row
    // down changes green by 60, so a picture shifted by a whole block is noticed.
    return qRgb(20 + 40 * column, 30 + 60 * row, 200 - 25 * column);
}

QImage blockPattern()
{
    // The same format as readBack() returns: QImage's == is false for images of different formats,
    // even where their colours agree.
    QImage image(6 * blockSide, 4 * blockSide, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, blockColour(x / blockSide, y / blockSide));
    }
    return image;
}

// Decodes by content, so a file whose name and encoding disagree is reported as what it really is.
// A file that cannot be decoded comes back as a null image of size 0 x 0, which then fails the
// caller's comparison.
QImage readBack(const QString &path, QByteArray *format = nullptr)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // Asked before read(), while the reader still stands at the start of the file.
    if (format)
        *format = reader.format();
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Qt Test runs initTestCase() once, which writes the pattern picture, and init() before each test
// and data row, which empties the scripts and records. Every test then builds its own dialog
// around the shared prompts, queues its answers and works the real buttons, keys and mouse. The
// folder is shared too, so a file saved by one test is still there for the next.
class TestPictureEditor : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    QString pictures; // a folder with Swedish letters, as the archive's may have
    QString patternPath;
    // Handed to each dialog: answers holds the replies to its questions, shown collects the
    // messages it put up.
    ScriptedPrompts prompts;
    // What the scripted save dialog was asked and answers.
    QStringList proposals;
    // Full paths, used up from the front, one for each time the dialog asks. An empty list stands
    // for the user cancelling.
    QStringList answers;
    // Index of the file type chosen along with each path. In these tests 0 gives JPEG, 1 gives GIF
    // and 3 gives PNG.
    QList<int> answerTypes;
    QString askedFolder;

    // Replaces the dialog's file chooser, so it has to run before the save button is clicked;
    // otherwise the test would wait on a real dialog. The function keeps a pointer to this test
    // object, which outlives the dialogs, as they are local to the tests.
    void scriptSaveDialog(PictureEditorDialog &dialog)
    {
        dialog.chooseSaveFile = [this](const QString &startFolder, const QString &proposedName,
                                       int *chosenType) {
            askedFolder = startFolder;
            proposals << proposedName;
            // The question has been recorded by now, so a cancelled save still shows up in
            // proposals. The chosen type is left untouched.
            if (answers.isEmpty())
                return QString();
            *chosenType = answerTypes.isEmpty() ? 0 : answerTypes.takeFirst();
            return answers.takeFirst();
        };
    }

    void openWithPattern(PictureEditorDialog &dialog)
    {
        scriptSaveDialog(dialog);
        // The picture is set before the window is shown, so the size first laid out is the one for
        // this picture. Waiting for exposure below makes sure the window is on screen before mouse
        // and key events are sent to it.
        QVERIFY(dialog.setPicture(patternPath, pictures));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }

private slots:
    void initTestCase()
    {
        // Proves that the requested scale really took hold. Without this, a run meant for scale 2
        // could pass at scale 1 and say nothing about saved pixel sizes.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
            QWidget probe;
            QCOMPARE(probe.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        }
        pictures = folder.filePath(QStringLiteral("Bilder för åäö"));
        QVERIFY(QDir().mkdir(pictures));
        patternPath = pictures + QStringLiteral("/mönster.png");
        // The tests' input comes from savePicture() itself. PNG is lossless, so the blocks keep
        // their exact colours on the way to the dialog.
        QVERIFY(savePicture(blockPattern(), patternPath));
    }

    // Also runs between the rows of a data-driven test, so replies left over from one row cannot
    // answer the questions of the next.
    void init()
    {
        prompts.shown.clear();
        prompts.answers.clear();
        proposals.clear();
        answers.clear();
        answerTypes.clear();
        askedFolder.clear();
    }

    void naturalSizeFitsAndSavesWhole()
    {
        PictureEditorDialog dialog(prompts);
        openWithPattern(dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Anpassa bild - mönster.png"));
        // Sizes here are in logical pixels and therefore hold at a screen scale of 2 as well.
        QCOMPARE(dialog.size(), QSize(393, 173));
        QCOMPARE(dialog.zoomLabel->text(), QStringLiteral("100%"));
        // The 200 x 130 viewport with a border of one pixel on each side.
        QCOMPARE(dialog.viewportFrame->size(), QSize(202, 132));
        QVERIFY(dialog.horizontalBar->isHidden());
        QVERIFY(dialog.verticalBar->isHidden());
        QCOMPARE(dialog.pictureView->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(dialog.zoomInButton->toolTip(), QStringLiteral("Zooma in"));
        QCOMPARE(dialog.zoomOutButton->toolTip(), QStringLiteral("Zooma ut"));

        // Pressing on a picture that fits does not drag it.
        QTest::mousePress(dialog.pictureView, Qt::LeftButton, {}, QPoint(100, 60));
        QVERIFY(!dialog.pictureView->isDragging());
        QTest::mouseRelease(dialog.pictureView, Qt::LeftButton, {}, QPoint(100, 60));

        const QString target = pictures + QStringLiteral("/utsnitt älg.png");
        answers << target;
        answerTypes << 3;
        dialog.saveButton->click();
        // The chooser starts in the folder given as the second argument of setPicture() and
        // proposes the picture's own file name.
        QCOMPARE(askedFolder, pictures);
        QCOMPARE(proposals, QStringList{QStringLiteral("mönster.png")});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.savedFile(), target);
        // An exact match, pixel for pixel: at 100 % the picture is neither stretched nor padded
        // out to the viewport, and a screen scale of 2 does not double it.
        QCOMPARE(readBack(target), blockPattern());
        QVERIFY(prompts.shown.isEmpty());
    }

    void zoomedPannedSavesTheVisiblePart()
    {
        PictureEditorDialog dialog(prompts);
        openWithPattern(dialog);
        dialog.zoomInButton->click();
        QCOMPARE(dialog.zoomLabel->text(), QStringLiteral("150%"));
        dialog.zoomInButton->click();
        QCOMPARE(dialog.zoomLabel->text(), QStringLiteral("200%"));
        // Each side has grown by 16 pixels for a scroll bar: 202 + 16 and 132 + 16. The visible
        // part remains 200 x 130.
        QCOMPARE(dialog.viewportFrame->size(), QSize(218, 148));
        QVERIFY(!dialog.horizontalBar->isHidden());
        QVERIFY(!dialog.verticalBar->isHidden());
        // 300 x 200 seen through 200 x 130.
        QCOMPARE(dialog.horizontalBar->maximum(), 100);
        QCOMPARE(dialog.verticalBar->maximum(), 70);
        QCOMPARE(dialog.pictureView->cursor().shape(), Qt::OpenHandCursor);

        // The picture follows the pointer, so the bars move the opposite way. From (150, 100) to
        // (120, 80) is 30 left and 20 up, which raises the bars from 0 to 30 and 20.
        QTest::mousePress(dialog.pictureView, Qt::LeftButton, {}, QPoint(150, 100));
        QCOMPARE(dialog.pictureView->cursor().shape(), Qt::ClosedHandCursor);
        QTest::mouseMove(dialog.pictureView, QPoint(120, 80));
        QCOMPARE(dialog.horizontalBar->value(), 30);
        QCOMPARE(dialog.verticalBar->value(), 20);
        // Counted from the press, the drag is now 100 left and 60 up. The horizontal bar lands
        // exactly on its maximum, the vertical one 10 short of its own.
        QTest::mouseMove(dialog.pictureView, QPoint(50, 40));
        QTest::mouseRelease(dialog.pictureView, Qt::LeftButton, {}, QPoint(50, 40));
        QCOMPARE(dialog.pictureView->cursor().shape(), Qt::OpenHandCursor);
        QCOMPARE(dialog.horizontalBar->value(), 100);
        QCOMPARE(dialog.verticalBar->value(), 60);
        // Beyond the range the picture stops at its edge.
        QTest::mousePress(dialog.pictureView, Qt::LeftButton, {}, QPoint(100, 100));
        // 90 further both ways would be 190 and 150; the bars stop at 100 and 70.
        QTest::mouseMove(dialog.pictureView, QPoint(10, 10));
        QTest::mouseRelease(dialog.pictureView, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(dialog.horizontalBar->value(), 100);
        QCOMPARE(dialog.verticalBar->value(), 70);
        // Dragging 10 down brings the vertical bar back from 70 to 60. The saved part below is
        // reckoned from this position, (100, 60).
        QTest::mousePress(dialog.pictureView, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(dialog.pictureView, QPoint(10, 20));
        QTest::mouseRelease(dialog.pictureView, Qt::LeftButton, {}, QPoint(10, 20));
        QCOMPARE(dialog.verticalBar->value(), 60);

        const QString target = pictures + QStringLiteral("/utsnitt.gif");
        answers << target;
        answerTypes << 1;
        dialog.saveButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QByteArray format;
        const QImage saved = readBack(target, &format);
        QCOMPARE(format, QByteArray("gif"));
        // Just the visible part is saved, at the zoomed size, and in the same number of pixels
        // whatever the screen scale.
        QCOMPARE(saved.size(), QSize(200, 130));
        // Saved (x, y) is (x + 100, y + 60) of the picture at 200 %: natural half of that.
        int checked = 0;
        // Takes every fourth pixel both ways, 50 x 32 = 1600 points. For example, saved (6, 2) is
        // natural (53, 31), which lies 3 and 6 pixels into column 2, row 1, so it must be exactly
        // (100, 90, 150).
        for (int y = 2; y < 130; y += 4) {
            for (int x = 2; x < 200; x += 4) {
                const int naturalX = (x + 100) / 2, naturalY = (y + 60) / 2;
                const int inBlockX = naturalX % blockSide, inBlockY = naturalY % blockSide;
                if (inBlockX < 2 || inBlockX > blockSide - 3 || inBlockY < 2
                    || inBlockY > blockSide - 3)
                    continue; // the smooth stretch blends neighbours at block edges
                QCOMPARE(saved.pixel(x, y),
                         blockColour(naturalX / blockSide, naturalY / blockSide));
                ++checked;
            }
        }
        // Keeps the loop from passing by skipping nearly everything: 42 of the 50 columns and 28
        // of the 32 rows sampled lie clear of the edges, which makes 1176 points.
        QVERIFY(checked > 800);
    }

    void keysZoomAndPan()
    {
        PictureEditorDialog dialog(prompts);
        openWithPattern(dialog);
        // The view has the focus as soon as the dialog opens, so the keys work without a click
        // first.
        QVERIFY(dialog.pictureView->hasFocus());
        QTest::keyClick(dialog.pictureView, Qt::Key_Right);
        QCOMPARE(dialog.horizontalBar->value(), 0); // nothing to pan at 100 %
        QTest::keyClick(dialog.pictureView, Qt::Key_Plus);
        QTest::keyClick(dialog.pictureView, Qt::Key_Plus);
        QCOMPARE(dialog.zoomPercent(), 200);
        QTest::keyClick(dialog.pictureView, Qt::Key_Right);
        QTest::keyClick(dialog.pictureView, Qt::Key_Down);
        QTest::keyClick(dialog.pictureView, Qt::Key_Down);
        // One press of an arrow key pans by 10 pixels: once right gives 10, twice down gives 20.
        QCOMPARE(dialog.horizontalBar->value(), 10);
        QCOMPARE(dialog.verticalBar->value(), 20);
        QTest::keyClick(dialog.pictureView, Qt::Key_Up);
        QCOMPARE(dialog.verticalBar->value(), 10);
        QTest::keyClick(dialog.pictureView, Qt::Key_Minus);
        QCOMPARE(dialog.zoomLabel->text(), QStringLiteral("150%"));
        // Still larger than 200 x 130 both ways, so the bars and the larger frame remain.
        QCOMPARE(dialog.viewportFrame->size(), QSize(218, 148)); // 225 x 150
        QTest::keyClick(dialog.pictureView, Qt::Key_Minus);
        QTest::keyClick(dialog.pictureView, Qt::Key_Minus);
        // Two steps down from 150 % are 100 % and 90 %. The picture is then 135 x 90 and fits, so
        // the bars hide, their position goes back to 0 and the hand cursor gives way to the arrow.
        QCOMPARE(dialog.zoomLabel->text(), QStringLiteral("90%"));
        QCOMPARE(dialog.viewportFrame->size(), QSize(202, 132));
        QVERIFY(dialog.horizontalBar->isHidden());
        QCOMPARE(dialog.horizontalBar->value(), 0);
        QCOMPARE(dialog.pictureView->cursor().shape(), Qt::ArrowCursor);
    }

    void reopeningStartsAfresh()
    {
        PictureEditorDialog dialog(prompts);
        openWithPattern(dialog);
        dialog.zoomInButton->click();
        dialog.zoomInButton->click();
        // Halfway along the range of 0..100 at 200 %, so a position carried over to the next
        // opening would be seen.
        dialog.horizontalBar->setValue(50);
        dialog.hide();
        QVERIFY(dialog.setPicture(patternPath, pictures));
        QCOMPARE(dialog.zoomLabel->text(), QStringLiteral("100%"));
        QCOMPARE(dialog.horizontalBar->value(), 0);
        // The bar and the view are checked separately, as resetting one need not have moved the
        // other.
        QCOMPARE(dialog.pictureView->scrollPosition(), QPoint(0, 0));
        QCOMPARE(dialog.viewportFrame->size(), QSize(202, 132));
    }

    // A photo larger than the viewport opens whole, at the largest zoom where it fits, and
    // "Spara bild..." keeps all of it; the next picture opens at its own fit again.
    void aLargePhotoOpensWhole()
    {
        QImage photo(640, 480, QImage::Format_RGB32);
        const QRgb quarters[2][2] = {{qRgb(200, 0, 0), qRgb(0, 160, 0)},
                                     {qRgb(0, 0, 220), qRgb(230, 200, 0)}};
        for (int y = 0; y < photo.height(); ++y) {
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, quarters[y / 240][x / 320]);
        }
        const QString photoPath = pictures + QStringLiteral("/foto älv.png");
        QVERIFY(savePicture(photo, photoPath));

        PictureEditorDialog dialog(prompts);
        scriptSaveDialog(dialog);
        QVERIFY(dialog.setPicture(photoPath, pictures));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The height decides: 130 / 480 is 27.08 % and 200 / 640 is 31.25 %. At 28 % the photo
        // would be 134 pixels high and no longer fit.
        QCOMPARE(dialog.zoomLabel->text(), QStringLiteral("27%"));
        QVERIFY(dialog.horizontalBar->isHidden());
        QVERIFY(dialog.verticalBar->isHidden());
        QCOMPARE(dialog.viewportFrame->size(), QSize(202, 132));

        const QString target = pictures + QStringLiteral("/hela fotot.png");
        answers << target;
        answerTypes << 3;
        dialog.saveButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QImage saved = readBack(target);
        // 640 x 0.27 = 172.8 and 480 x 0.27 = 129.6, both rounded to the nearest pixel. The
        // quarters therefore meet near (86, 65), well away from the points checked below.
        QCOMPARE(saved.size(), QSize(173, 130));
        // Each quarter of the photo, well inside it, is in the saved picture.
        QCOMPARE(saved.pixel(20, 20), quarters[0][0]);
        QCOMPARE(saved.pixel(150, 20), quarters[0][1]);
        QCOMPARE(saved.pixel(20, 110), quarters[1][0]);
        QCOMPARE(saved.pixel(150, 110), quarters[1][1]);

        // From the fitted zoom the buttons go on in the usual steps.
        QVERIFY(dialog.setPicture(photoPath, pictures));
        // 27 % is not one of the usual steps, so the first click goes to the next one above, 30 %,
        // and not to 37 %.
        dialog.zoomInButton->click();
        QCOMPARE(dialog.zoomLabel->text(), QStringLiteral("30%"));
        dialog.zoomOutButton->click();
        dialog.zoomOutButton->click();
        QCOMPARE(dialog.zoomLabel->text(), QStringLiteral("10%"));

        QVERIFY(dialog.setPicture(patternPath, pictures));
        // The pattern would still fit at 130 %, but a small picture is not enlarged when it opens.
        QCOMPARE(dialog.zoomLabel->text(), QStringLiteral("100%"));
    }

    void typedExtensionGivesWayToTheType()
    {
        PictureEditorDialog dialog(prompts);
        openWithPattern(dialog);
        answers << pictures + QStringLiteral("/x.bmp");
        answerTypes << 0;
        dialog.saveButton->click();
        // Type 0 wins over the typed ".bmp": the extension is replaced, not added to, and
        // savedFile() reports the name actually used.
        const QString jpeg = pictures + QStringLiteral("/x.jpg");
        QCOMPARE(dialog.savedFile(), jpeg);
        QVERIFY(!QFile::exists(pictures + QStringLiteral("/x.bmp")));
        QByteArray format;
        // The colours are not compared, since JPEG changes them; the size must still be the
        // natural one.
        QCOMPARE(readBack(jpeg, &format).size(), QSize(150, 100));
        QCOMPARE(format, QByteArray("jpeg"));
    }

    void cancelledSaveKeepsTheEditorOpen()
    {
        PictureEditorDialog dialog(prompts);
        openWithPattern(dialog);
        // Hidden files are listed as well, so a temporary file left behind would show as a
        // difference.
        const QStringList before = QDir(pictures).entryList(QDir::Files | QDir::Hidden);
        dialog.saveButton->click();
        // No answer is queued, so the first question counts as cancelled, and the dialog must not
        // ask again.
        QCOMPARE(proposals.size(), 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.savedFile().isEmpty());
        QCOMPARE(QDir(pictures).entryList(QDir::Files | QDir::Hidden), before);
    }

    void replacingAFileIsAsked_data()
    {
        QTest::addColumn<QList<bool>>("replies");
        QTest::addColumn<bool>("replaced");
        QTest::addRow("yes replaces") << QList<bool>{true} << true;
        // After the "no" the dialog goes back to choosing a file. The one scripted path is used up
        // by then, so the second round is cancelled.
        QTest::addRow("no asks for another name, then cancel") << QList<bool>{false} << false;
    }

    void replacingAFileIsAsked()
    {
        QFETCH(QList<bool>, replies);
        QFETCH(bool, replaced);
        PictureEditorDialog dialog(prompts);
        openWithPattern(dialog);
        const QString existing = pictures + QStringLiteral("/gammal.png");
        // A size of its own, 10 x 10 against the pattern's 150 x 100, tells afterwards which of
        // the two pictures the file holds.
        QImage old(10, 10, QImage::Format_RGB32);
        old.fill(Qt::red);
        QVERIFY(savePicture(old, existing));
        // Typed as ".bmp" with the PNG type: the question is about the file really written.
        answers << pictures + QStringLiteral("/gammal.bmp");
        answerTypes << 3;
        prompts.answers = replies;
        dialog.saveButton->click();
        QCOMPARE(prompts.shown,
                 QStringList{QStringLiteral(
                     "confirm: Filen gammal.png finns redan.\nVill du skriva över den?")});
        QCOMPARE(readBack(existing).size(), replaced ? QSize(150, 100) : QSize(10, 10));
        QCOMPARE(dialog.savedFile(), replaced ? existing : QString());
        QCOMPARE(dialog.isVisible(), !replaced);
        // The second proposal is the name that was refused, already with the extension of the
        // chosen type.
        if (!replaced)
            QCOMPARE(proposals, QStringList({"mönster.png", "gammal.png"}));
        QFile::remove(existing);
    }

    void failedSaveIsReported()
    {
        PictureEditorDialog dialog(prompts);
        openWithPattern(dialog);
        // The folder "saknas" does not exist, so the file cannot be created there.
        const QString nowhere = pictures + QStringLiteral("/saknas/bild.png");
        answers << nowhere;
        answerTypes << 3;
        dialog.saveButton->click();
        QCOMPARE(prompts.shown.size(), 1);
        // Checks the start of the message and the full path; the reason that follows is left open.
        // The editor stays open after the failure, so the edited picture is not lost.
        QVERIFY2(prompts.shown.first().startsWith(QStringLiteral("error: Filen ") + nowhere),
                 qPrintable(prompts.shown.first()));
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.savedFile().isEmpty());
        QVERIFY(!QFile::exists(nowhere));
    }

    void unreadablePictureIsReported()
    {
        PictureEditorDialog dialog(prompts);
        const QString junk = folder.filePath(QStringLiteral("skräp.tga"));
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("ingen bild här\n").repeated(30));
        file.close();
        // A good picture is loaded first, so the failed load has something to clear away: the file
        // name in the title and the enabled buttons.
        QVERIFY(dialog.setPicture(patternPath, pictures));
        QVERIFY(!dialog.setPicture(junk, pictures));
        QCOMPARE(prompts.shown,
                 QStringList{QStringLiteral("error: Bilden kan inte visas: filen är skadad eller "
                                            "har ett format som programmet inte kan läsa.")});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Anpassa bild"));
        QVERIFY(!dialog.saveButton->isEnabled());
        QVERIFY(!dialog.zoomInButton->isEnabled());
    }

    void helpAsksForItsTopic()
    {
        PictureEditorDialog dialog(prompts);
        QList<int> topics;
        connect(&dialog, &PictureEditorDialog::helpRequested, this,
                [&topics](int topic) { topics << topic; });
        // One click must send the signal exactly once, with the number 36.
        dialog.helpButton->click();
        QCOMPARE(topics, QList<int>{36});
    }
};

// Creates a QApplication, which widgets need. The moc output is included below because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPictureEditor)
#include "tst_pictureeditor.moc"
