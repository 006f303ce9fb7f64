// The installed data files the programs load by name: the feedback sounds, the pictures and the
// balloon clips.
#include "clipfile.h"
#include "testfiles.h"
#include "wavfiles.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

class TestAssets : public QObject
{
    Q_OBJECT

private slots:
    void feedbackSound_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("longest"); // seconds
        // Pling and Klick play once for every letter of a row, so they must be very short.
        QTest::addRow("Pling") << "Pling" << 0.3;
        QTest::addRow("Klick") << "Klick" << 0.3;
        for (const char *cue : {"Yahoo", "Oh_nej", "Sorry", "Fanfar", "Applaud", "Bang", "Clap"})
            QTest::addRow("%s", cue) << QString::fromLatin1(cue) << 3.0;
    }

    void feedbackSound()
    {
        QFETCH(QString, name);
        QFETCH(double, longest);
        const QString path = QStringLiteral(MIRV_DATA_DIR "/") + name + QStringLiteral(".lju");
        const std::optional<WavFormat> format = readWavFormat(readAll(path));
        QVERIFY2(format, qPrintable(path + QStringLiteral(" is not WAV data")));
        QCOMPARE(format->audioFormat, 1);
        QCOMPARE(format->bitsPerSample, 16);
        QVERIFY(format->channels == 1 || format->channels == 2);
        QVERIFY(format->sampleRate == 22050 || format->sampleRate == 44100);
        QVERIFY2(format->seconds() >= 0.02 && format->seconds() < longest,
                 qPrintable(QString::number(format->seconds())));
    }

    void picture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("aspect"); // width / height
        QTest::addRow("welcome") << "welcome" << 550.0 / 120.0;
        for (const char *square :
             {"start-normal", "start-arrange", "start-guess", "sound-play", "sound-stop"})
            QTest::addRow("%s", square) << QString::fromLatin1(square) << 1.0;
        QTest::addRow("placeholder") << "placeholder" << 2.0;
        QTest::addRow("maker-logo") << "maker-logo" << 2.0;
    }

    void picture()
    {
        QFETCH(QString, name);
        QFETCH(double, aspect);
        QSvgRenderer renderer(QStringLiteral(MIRV_DATA_DIR "/pictures/") + name
                              + QStringLiteral(".svg"));
        QVERIFY(renderer.isValid());
        const QSizeF size = renderer.viewBoxF().size();
        QVERIFY(qAbs(size.width() / size.height() - aspect) < 0.02);

        // Something is drawn in the middle third, where the eye looks first.
        QImage image(QSize(int(aspect * 60), 60), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        int painted = 0;
        for (int y = 20; y < 40; ++y) {
            for (int x = image.width() / 3; x < 2 * image.width() / 3; ++x)
                painted += qAlpha(image.pixel(x, y)) > 0;
        }
        QVERIFY(painted > 0);
    }

    void balloonClip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("side");
        // Each fits the balloon panel heights it is chosen for, below the panel's top margin.
        QTest::addRow("small") << "Balloon-small.ani" << 191;
        QTest::addRow("medium") << "Balloon-medium.ani" << 226;
        QTest::addRow("large") << "Balloon-large.ani" << 340;
    }

    void balloonClip()
    {
        QFETCH(QString, name);
        QFETCH(int, side);
        const QList<QImage> frames = readClip(QStringLiteral(MIRV_DATA_DIR "/") + name);
        QVERIFY(frames.size() >= 14);
        for (qsizetype i = 0; i < frames.size(); ++i) {
            QCOMPARE(frames.at(i).size(), QSize(side, side));
            // The panel shows through around the balloon.
            QCOMPARE(qAlpha(frames.at(i).pixel(0, 0)), 0);
            if (i > 0)
                QVERIFY2(frames.at(i) != frames.at(i - 1), qPrintable(QString::number(i + 1)));
        }
    }
};

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
