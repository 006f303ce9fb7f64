// The panel under the board as the window lays it out: what its gauges write stays inside them.
#include "playerfixture.h"
#include "progresspanel.h"
#include "verticalgauge.h"

class TestProgressPanel : public PlayerWindowFixture
{
    Q_OBJECT

    // Whether a white pixel of the percentage lies in the gauge's first or last column, where
    // a label too wide for the bar is cut off.
    static bool labelTouchesTheSides(VerticalGauge *gauge)
    {
        const QImage image = gauge->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (const int x : {0, image.width() - 1}) {
                if (QColor(image.pixel(x, y)).lightness() > 200)
                    return true;
            }
        }
        return false;
    }

    static bool hasLabel(VerticalGauge *gauge)
    {
        const QImage image = gauge->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (QColor(image.pixel(x, y)).lightness() > 200)
                    return true;
            }
        }
        return false;
    }

private slots:
    void init() { startAsFreshUser(); }
    void cleanup() { pace::setTimeScale(1.0); }

    void fullGaugeLabelFits_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addRow("1024 x 600 screen") << QSize(1024, 600);
        QTest::addRow("800 x 600") << QSize(800, 600);
        QTest::addRow("640 x 480") << QSize(640, 480);
        QTest::addRow("tall and narrow") << QSize(640, 900);
    }
    void fullGaugeLabelFits()
    {
        QFETCH(QSize, window);
        writeExercise(settingsFor(5, 3), animals());
        PlayerWindow form(services());
        Autopilot pilot(form);
        form.resize(window);
        startNormalTraining(form);
        // Every word right: the gauge full, its label the widest there is.
        form.progressPanel->showRightCount(1, 1);
        VerticalGauge *gauge = form.progressPanel->rightGauge;
        QCOMPARE(gauge->progress(), 100);
        QVERIFY(hasLabel(gauge));
        QVERIFY2(!labelTouchesTheSides(gauge),
                 qPrintable(QStringLiteral("gauge %1 pixels wide").arg(gauge->width())));
    }
};

QTEST_MAIN(TestProgressPanel)
#include "tst_progresspanel.moc"
