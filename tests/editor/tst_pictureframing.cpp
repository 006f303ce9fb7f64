// The picture tools' geometry and the names saved pictures get: preview placement, zoom steps,
// zoomed sizes, the editor's viewport frame and scroll ranges, and the saved part.
#include "pictureframing.h"
#include "picturesavename.h"

#include <QTest>

// Checks the picture tools' arithmetic by feeding tables of sizes, zoom percentages and file names
// to free functions and comparing the results. Each table sits in a "_data" function that Qt Test
// runs before the test of the same name, and QFETCH reads the current row by column name and exact
// type. No state is shared, so the tests do not depend on their order. The expected numbers rest
// on a 200 x 130 picture area, with a viewport frame of 202 x 132 around it. ViewportLayout is
// declared as a metatype so that it can be a table column.
Q_DECLARE_METATYPE(ViewportLayout)

char *toString(const ViewportLayout &layout)
{
    // QCOMPARE finds this overload by the argument's type and prints its text when two layouts
    // differ. Each arg() fills the lowest marker left, so the calls must keep the order of the
    // markers. The returned array is allocated and QCOMPARE frees it.
    return QTest::toString(QStringLiteral("ranges %1 x %2, wide %3, tall %4, frame %5 x %6, "
                                          "panning %7")
                               .arg(layout.horizontalRange)
                               .arg(layout.verticalRange)
                               .arg(layout.wide)
                               .arg(layout.tall)
                               .arg(layout.frame.width())
                               .arg(layout.frame.height())
                               .arg(layout.panning));
}

class TestPictureFraming : public QObject
{
    Q_OBJECT

private slots:
    // In these rows a picture drawn at its own size starts at 0 on an axis it fills, a stretched
    // one at 1. On the other axis it is centred and a half rounds up: 400 x 130 becomes 200 x 65,
    // and (130 - 65) / 2 = 32.5 gives 33.
    void preview_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QRect>("shown");
        QTest::addColumn<QString>("note"); // the warning under the preview
        // True for reduced pictures as well as enlarged ones, so it cannot be derived from the
        // note: 400 x 130 is stretched without being called enlarged.
        QTest::addColumn<bool>("stretched");
        const QString enlarged = QStringLiteral("Visas förstorad");
        const QString atSides = QStringLiteral("Tomma fält vid sidorna");
        const QString aboveAndBelow = QStringLiteral("Tomma fält över och under");
        QTest::addRow("exactly the panel")
            << QSize(200, 130) << QRect(0, 0, 200, 130) << QString() << false;
        QTest::addRow("half size is enlarged")
            << QSize(100, 65) << QRect(1, 1, 200, 130) << enlarged << true;
        QTest::addRow("twice as wide is reduced")
            << QSize(400, 130) << QRect(1, 33, 200, 65) << aboveAndBelow << true;
        // No note, although 30 rows stay empty: the picture fills 100 of 130, about 77 percent,
        // which is above the three quarters that sizeAdvice_data() pins down.
        QTest::addRow("panel width, lower: natural size, centred")
            << QSize(200, 100) << QRect(0, 15, 200, 100) << QString() << false;
        QTest::addRow("panel height, narrower: natural size, centred")
            << QSize(50, 130) << QRect(75, 0, 50, 130) << atSides << false;
        QTest::addRow("tall picture reduced to the panel's height")
            << QSize(100, 260) << QRect(75, 1, 50, 130) << atSides << true;
        // 333 x 130 / 333 = 39.04 high; 101 x 130 / 65 = 202 capped by the width instead.
        QTest::addRow("reduced height rounds to nearest")
            << QSize(333, 65) << QRect(1, 46, 200, 39) << aboveAndBelow << true;
        // 3 x 130 / 4 = 97.5 rounds to the even 98, 1 x 130 / 4 = 32.5 to the even 32.
        QTest::addRow("exact half rounds up to even")
            << QSize(3, 4) << QRect(51, 1, 98, 130) << enlarged + u'\n' + atSides << true;
        QTest::addRow("exact half rounds down to even")
            << QSize(1, 4) << QRect(84, 1, 32, 130) << enlarged + u'\n' + atSides << true;
        // The scale is the smaller of 200 / 1 and 130 / 1, so the square becomes 130 x 130 at x =
        // (200 - 130) / 2 = 35. It fills 65 percent of the width, which adds the second line of
        // the note.
        QTest::addRow("one pixel")
            << QSize(1, 1) << QRect(35, 1, 130, 130) << enlarged + u'\n' + atSides << true;
    }

    void preview()
    {
        QFETCH(QSize, natural);
        QFETCH(QRect, shown);
        QFETCH(QString, note);
        QFETCH(bool, stretched);
        const PreviewPlacement placement = previewPlacement(natural);
        QCOMPARE(placement.shown, shown);
        QCOMPARE(pictureSizeNote(placement.advice), note);
        // Ties the flag to the text: advice that reports something must give a note, and advice
        // without content must give an empty one.
        QCOMPARE(placement.advice.any(), !note.isEmpty());
        QCOMPARE(placement.stretched, stretched);
    }

    void sizeAdvice_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<bool>("enlarged");
        // Held as int, so sizeAdvice() has to cast the enumeration in the result before QCOMPARE,
        // which wants the same type on both sides.
        QTest::addColumn<int>("bands"); // EmptyBands
        const int none = int(EmptyBands::None);
        const int atSides = int(EmptyBands::AtSides);
        const int aboveAndBelow = int(EmptyBands::AboveAndBelow);
        // Reduced to 130 high it is about 173 wide, 87 percent of the frame, so the bands at its
        // sides are too narrow for a warning.
        QTest::addRow("a 4:3 photo larger than the frame") << QSize(320, 240) << false << none;
        QTest::addRow("the picture editor's 30 percent of a 640 x 480 photo")
            << QSize(192, 130) << false << none;
        QTest::addRow("a wide 16:9 photo") << QSize(1920, 1080) << false << none;
        // Being smaller in both directions is what counts as enlarged, even by one pixel. The next
        // row fills the width and therefore is not enlarged, though it is lower.
        QTest::addRow("one pixel short both ways") << QSize(199, 129) << true << none;
        QTest::addRow("as wide as the frame, a little lower") << QSize(200, 100) << false << none;
        QTest::addRow("as wide as the frame, half as high")
            << QSize(200, 65) << false << aboveAndBelow;
        // The bands follow from the shape alone: any square fills 130 / 200 = 65 percent of the
        // width, so this one and the small one below get the same bands and differ in the
        // enlargement.
        QTest::addRow("a square") << QSize(500, 500) << false << atSides;
        QTest::addRow("a small square") << QSize(64, 64) << true << atSides;
        QTest::addRow("an upright photo") << QSize(300, 400) << false << atSides;
        QTest::addRow("a panorama") << QSize(600, 200) << false << aboveAndBelow;
        // Three quarters of the frame filled exactly is still no warning.
        QTest::addRow("narrow, filling three quarters") << QSize(150, 130) << false << none;
        QTest::addRow("narrow, just under three quarters") << QSize(149, 130) << false << atSides;
        // Reduced to 200 wide it is 390 / 4 = 97.5 high, exactly three quarters of 130. One more
        // pixel of width in the next row gives about 97.4 and tips it over.
        QTest::addRow("wide, filling three quarters") << QSize(800, 390) << false << none;
        QTest::addRow("wide, just under three quarters")
            << QSize(801, 390) << false << aboveAndBelow;
        // A default QSize is -1 x -1. It must not pass for a small picture to enlarge, although
        // both sides are below the frame's.
        QTest::addRow("no picture") << QSize() << false << none;
    }

    // The warning is for what a learner will notice: a blurred enlargement, or a picture so
    // unlike the frame in shape that wide parts of the frame stay empty.
    void sizeAdvice()
    {
        QFETCH(QSize, natural);
        QFETCH(bool, enlarged);
        QFETCH(int, bands);
        const PictureSizeAdvice advice = pictureSizeAdvice(natural);
        QCOMPARE(advice.enlarged, enlarged);
        QCOMPARE(int(advice.bands), bands);
        // The explanation is a separate text from the note in preview(), but it must be empty in
        // the same case, when there is nothing to report.
        QCOMPARE(pictureSizeExplanation(advice).isEmpty(), !advice.any());
        QCOMPARE(pictureSizeExplanation(advice).contains(QStringLiteral("suddig")), enlarged);
        QCOMPARE(pictureSizeExplanation(advice).contains(QStringLiteral("tomma fält")),
                 bands != int(EmptyBands::None));
    }

    void fittedZoom_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<int>("percent");
        // 200 / 640 = 31 %, 130 / 480 = 27 %: the height decides.
        QTest::addRow("a 640 x 480 photo") << QSize(640, 480) << 27;
        // 200 / 2000 is 10 percent and 130 / 300 is 43 percent; the smaller one lets both sides
        // fit.
        QTest::addRow("a panorama, the width decides") << QSize(2000, 300) << 10;
        QTest::addRow("twice the frame") << QSize(400, 260) << 50;
        QTest::addRow("the frame's size stays at 100 percent") << QSize(200, 130) << 100;
        QTest::addRow("a small picture is not enlarged") << QSize(50, 40) << 100;
        // 130 / 4000 would be about 3 percent, so the result is raised to the lowest zoom and the
        // picture still sticks out of the frame.
        QTest::addRow("too large to fit even at the lowest") << QSize(5000, 4000) << 10;
    }

    void fittedZoom()
    {
        QFETCH(QSize, natural);
        QFETCH(int, percent);
        QCOMPARE(fittedZoomPercent(natural), percent);
        const QSize scaled = scaledPictureSize(natural, percent);
        // At the lowest zoom the picture may still be too large: 5000 x 4000 at 10 percent is 500
        // x 400 and would be cut. Above it nothing may be lost: 640 x 480 at 27 percent rounds to
        // 173 x 130, which just fits.
        if (percent > zoomLowestPercent)
            QCOMPARE(savedPictureSize(scaled), scaled); // the whole picture is in the viewport
    }

    // The steps are 10 up to 100 percent and 50 above it, between 10 and 800. Each press yields an
    // entry in "seen", also when the zoom stays put at an end.
    void zoomSteps_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("presses"); // "+" zoom in, "-" zoom out
        QTest::addColumn<QList<int>>("seen");
        QTest::addRow("down to the lowest and no further")
            << 100 << "-----------" << QList<int>{90, 80, 70, 60, 50, 40, 30, 20, 10, 10, 10};
        QTest::addRow("up from the lowest past 100 percent")
            << 10 << "++++++++++" << QList<int>{20, 30, 40, 50, 60, 70, 80, 90, 100, 150};
        QTest::addRow("down from above 100 percent lands on 100 percent")
            << 100 << "+++---" << QList<int>{150, 200, 250, 200, 150, 100};
        QTest::addRow("up to the highest and no further")
            << 700 << "+++" << QList<int>{750, 800, 800};
        // 27 is not a step, so the first press goes to the nearest step in its direction, 30 here
        // and 20 in the next row, rather than to 37 or 17.
        QTest::addRow("from a fitted zoom onto the steps")
            << 27 << "+--+" << QList<int>{30, 20, 10, 20};
        QTest::addRow("from a fitted zoom down") << 27 << "--" << QList<int>{20, 10};
    }

    void zoomSteps()
    {
        QFETCH(int, start);
        QFETCH(QString, presses);
        QFETCH(QList<int>, seen);
        int percent = start;
        QList<int> steps;
        for (const QChar press : presses) {
            percent = press == u'+' ? zoomedIn(percent) : zoomedOut(percent);
            steps << percent;
        }
        QCOMPARE(steps, seen);
        QCOMPARE(zoomLabel(zoomStartPercent), QStringLiteral("100%"));
        QCOMPARE(zoomLabel(seen.last()), QString::number(seen.last()) + u'%');
    }

    void scaledSize_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("scaled");
        QTest::addRow("100 percent") << QSize(150, 100) << 100 << QSize(150, 100);
        QTest::addRow("200 percent") << QSize(150, 100) << 200 << QSize(300, 200);
        QTest::addRow("rounds to nearest") << QSize(7, 8) << 30 << QSize(2, 2); // 2.1, 2.4
        QTest::addRow("rounds up past the half") << QSize(9, 19) << 30 << QSize(3, 6); // 2.7, 5.7
        // A side may come out as 0, so whoever uses the scaled size has to cope with an empty one.
        QTest::addRow("half to even, down") << QSize(5, 25) << 10 << QSize(0, 2); // 0.5, 2.5
        QTest::addRow("half to even, up") << QSize(15, 35) << 10 << QSize(2, 4); // 1.5, 3.5
        QTest::addRow("150 percent of an odd side")
            << QSize(3, 101) << 150 << QSize(4, 152); // 4.5, 151.5
    }

    void scaledSize()
    {
        QFETCH(QSize, natural);
        QFETCH(int, percent);
        QFETCH(QSize, scaled);
        QCOMPARE(scaledPictureSize(natural, percent), scaled);
    }

    void viewport_data()
    {
        QTest::addColumn<QSize>("scaled");
        QTest::addColumn<ViewportLayout>("layout");
        QTest::addRow("fits") << QSize(150, 100)
                              << ViewportLayout{150, 100, false, false, QSize(202, 132), false};
        QTest::addRow("exactly the frame's inside")
            << QSize(202, 132) << ViewportLayout{202, 132, false, false, QSize(202, 132), false};
        // A picture that is too wide or too tall makes the frame 16 larger across the other axis:
        // 202 + 16 = 218 and 132 + 16 = 148. Here both apply.
        QTest::addRow("both ways, far")
            << QSize(300, 200) << ViewportLayout{300, 200, true, true, QSize(218, 148), true};
        // The width sticks out by 1, so the frame grows in height, and the horizontal range gets
        // 16 extra: 203 + 16 = 219.
        QTest::addRow("just wide: range enlarged")
            << QSize(203, 100) << ViewportLayout{219, 100, true, false, QSize(202, 148), true};
        QTest::addRow("wide at 218: still enlarged")
            << QSize(218, 100) << ViewportLayout{234, 100, true, false, QSize(202, 148), true};
        // The extra 16 ends here, so the range drops from 234 for a width of 218 to 219 for a
        // width of 219. Upright the same limit lies between 148 and 149.
        QTest::addRow("wide at 219: as it is")
            << QSize(219, 100) << ViewportLayout{219, 100, true, false, QSize(202, 148), true};
        QTest::addRow("just tall: range enlarged")
            << QSize(100, 133) << ViewportLayout{100, 149, false, true, QSize(218, 132), true};
        QTest::addRow("tall at 149: as it is")
            << QSize(100, 149) << ViewportLayout{100, 149, false, true, QSize(218, 132), true};
    }

    void viewport()
    {
        QFETCH(QSize, scaled);
        QFETCH(ViewportLayout, layout);
        QCOMPARE(viewportLayout(scaled), layout);
    }

    void savedSize_data()
    {
        QTest::addColumn<QSize>("scaled");
        QTest::addColumn<QSize>("saved");
        QTest::addRow("smaller than the viewport") << QSize(150, 100) << QSize(150, 100);
        QTest::addRow("larger both ways") << QSize(300, 200) << QSize(200, 130);
        QTest::addRow("wide and low") << QSize(500, 40) << QSize(200, 40);
        // The frame's inside is 2 larger than the saved area each way, so a picture that needs no
        // panning can still lose 2 pixels when saved.
        QTest::addRow("frame size but not wide") << QSize(202, 132) << QSize(200, 130);
    }

    void savedSize()
    {
        QFETCH(QSize, scaled);
        QFETCH(QSize, saved);
        QCOMPARE(savedPictureSize(scaled), saved);
    }

    void saveName_data()
    {
        QTest::addColumn<QString>("typed");
        // An index into the order that saveTypesInOrder() fixes: 0 is jpg, 1 gif, 2 bmp and 3 png.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("saved");
        QTest::addRow("typed extension replaced") << "/b/katt.bmp" << 0 << "/b/katt.jpg";
        QTest::addRow("no extension") << "/b/katt" << 1 << "/b/katt.gif";
        QTest::addRow("bitmap") << "/b/katt.JPG" << 2 << "/b/katt.bmp";
        QTest::addRow("png") << "/b/katt.gif" << 3 << "/b/katt.png";
        QTest::addRow("only the last extension") << "/b/katt.liten.jpg" << 1 << "/b/katt.liten.gif";
        // A dot counts as the start of an extension only after the last slash; otherwise the
        // folder would be cut to "/b/mapp".
        QTest::addRow("a dot in a folder is no extension")
            << "/b/mapp.ny/katt" << 0 << "/b/mapp.ny/katt.jpg";
        QTest::addRow("Swedish letters kept")
            << "/Bilder/älg på ö.bmp" << 0 << "/Bilder/älg på ö.jpg";
    }

    void saveName()
    {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QString, saved);
        QCOMPARE(nameWithTypeExtension(typed, type), saved);
    }

    void saveTypesInOrder()
    {
        QStringList filters;
        for (const PictureSaveType &type : pictureSaveTypes()) {
            filters << type.description + u'|' + type.mask;
            // The extension carries its own dot, so the mask is just a star in front of it.
            QCOMPARE(u'*' + type.extension, type.mask);
        }
        // The order matters as much as the content, since nameWithTypeExtension() is given a
        // position in this list. A type inserted in the middle would shift the numbers used in
        // saveName_data().
        QCOMPARE(filters,
                 QStringList({"JPeg-bild|*.jpg", "Gif-bild|*.gif", "Windows bitmap|*.bmp",
                              "PNG-bild|*.png"}));
    }
};

QTEST_GUILESS_MAIN(TestPictureFraming)
#include "tst_pictureframing.moc"
