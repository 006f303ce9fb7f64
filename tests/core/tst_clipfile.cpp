// Balloon clip files: the writer and the reader, which must survive any bytes.
#include "clipfile.h"
#include "testfiles.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// Gives the four bytes of a length or header field, lowest byte first whatever the machine's own
// order: 5 becomes 05 00 00 00.
QByteArray number(quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    // The size is passed because small values hold zero bytes, at which a C string would end.
    return QByteArray(bytes, 4);
}

QByteArray png(const QImage &image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return buffer.data();
}

// Uses the premultiplied format that the reader returns, so that frames can be compared directly.
QImage filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Three small frames: opaque colours with a transparent corner, so that every pixel must
// survive exactly.
QList<QImage> sampleFrames()
{
    QList<QImage> frames;
    for (QRgb colour : {qRgb(229, 57, 53), qRgb(255, 202, 40), qRgb(66, 165, 245)}) {
        QImage frame = filled(5, 4, colour);
        // A fully transparent pixel is 0 in premultiplied form too. With alpha at only 0 or 255,
        // going through PNG loses nothing to rounding.
        frame.setPixel(0, 0, qRgba(0, 0, 0, 0));
        frames.append(frame);
    }
    return frames;
}

// A file with the given header fields and frames, built by hand.
QByteArray clipBytes(quint32 count, quint32 width, quint32 height, const QList<QByteArray> &pngs)
{
    // The header is 8 + 3 * 4 = 20 bytes, followed by a four-byte length and the PNG for each
    // frame. The count is written as given and need not match the list, which is how the bad files
    // are made.
    QByteArray bytes = QByteArray("MIRVANI1") + number(count) + number(width) + number(height);
    for (const QByteArray &frame : pngs)
        bytes += number(quint32(frame.size())) + frame;
    return bytes;
}

QList<QImage> readBytes(const QByteArray &bytes)
{
    // QBuffer needs an array it may point to, and one that lives until readClip is done.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return readClip(buffer);
}

} // namespace

// The round trip shows that writer and reader agree; the tables then break one thing at a time.
// The reader reports bad input as an empty list, while the file writer returns false and sets an
// error text.
class TestClipFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip()
    {
        const QList<QImage> frames = sampleFrames();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(writeClip(buffer, frames));

        const QList<QImage> read = readBytes(buffer.data());
        QCOMPARE(read.size(), frames.size());
        for (qsizetype i = 0; i < frames.size(); ++i) {
            QCOMPARE(read.at(i).format(), QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(read.at(i), frames.at(i));
        }
    }

    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // The rows that cut or extend a file start from one the writer made, so the damage is the
        // only thing wrong with it.
        writeClip(buffer, sampleFrames());
        const QByteArray good = buffer.data();
        const QByteArray frame = png(filled(5, 4, qRgb(1, 2, 3)));

        QTest::addRow("empty") << QByteArray();
        // mid(8) drops the old eight-byte mark and keeps the rest of the file.
        QTest::addRow("another magic") << QByteArray("MIRVANI2") + good.mid(8);
        QTest::addRow("header only") << good.left(20);
        // The header ends at byte 20, so 22 leaves two of the four bytes of the first frame's
        // length.
        QTest::addRow("cut in a frame length") << good.left(22);
        QTest::addRow("cut in the last frame") << good.chopped(10);
        QTest::addRow("bytes after the last frame") << good + "x";
        QTest::addRow("no frames") << clipBytes(0, 5, 4, {});
        QTest::addRow("fewer frames than counted") << clipBytes(2, 5, 4, {frame});
        // Count and number of frames agree here, which leaves the limit as the only ground for
        // refusal.
        QTest::addRow("too many frames")
            << clipBytes(maxClipFrames + 1, 5, 4, QList<QByteArray>(maxClipFrames + 1, frame));
        QTest::addRow("zero width") << clipBytes(1, 0, 4, {frame});
        QTest::addRow("too wide") << clipBytes(1, maxClipSide + 1, 4, {frame});
        // Each header value is within its own limit; it is their product that is too large. One
        // frame is enough, as the total follows from the header alone.
        QTest::addRow("too many pixels in all")
            << clipBytes(maxClipFrames, maxClipSide, maxClipSide, {frame});
        QTest::addRow("frame of another size") << clipBytes(1, 4, 4, {frame});
        QTest::addRow("frame that is no PNG") << clipBytes(1, 5, 4, {QByteArray(80, 'x')});
        QTest::addRow("frame of length zero") << clipBytes(1, 5, 4, {QByteArray()});
        // Built by hand because clipBytes writes true lengths. 0xFFFFFFF0 is close to 4 GB, and
        // would be -16 if taken as a signed 32-bit number.
        QTest::addRow("frame length beyond the file") << QByteArray("MIRVANI1") + number(1)
                + number(5) + number(4) + number(0xFFFFFFF0u) + frame;
        QTest::addRow("PNG cut short") << clipBytes(1, 5, 4, {frame.left(frame.size() - 20)});
        // An image of the right size that Qt could decode, so the refusal must come from its
        // format.
        QTest::addRow("JPEG frame") << [] {
            QBuffer jpeg;
            jpeg.open(QIODevice::WriteOnly);
            filled(5, 4, qRgb(9, 9, 9)).save(&jpeg, "jpg");
            return clipBytes(1, 5, 4, {jpeg.data()});
        }();
    }

    void badInput()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(readBytes(bytes).isEmpty());
    }

    void missingFile()
    {
        QTemporaryDir dir;
        QVERIFY(readClip(dir.filePath(QStringLiteral("Balloon-small.ani"))).isEmpty());
    }

    void writerRefuses_data()
    {
        QTest::addColumn<QList<QImage>>("frames");
        QTest::addRow("no frames") << QList<QImage>();
        QTest::addRow("frames of different sizes")
            << QList<QImage>{filled(5, 4, qRgb(0, 0, 0)), filled(4, 5, qRgb(0, 0, 0))};
        QTest::addRow("too large") << QList<QImage>{filled(maxClipSide + 1, 2, qRgb(0, 0, 0))};
        QTest::addRow("a null frame") << QList<QImage>{QImage()};
    }

    // A refused clip leaves the file that was there as it was.
    void writerRefuses()
    {
        QFETCH(QList<QImage>, frames);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Balloon-medium.ani"));
        // Puts a known file in place first, so the last check can tell whether the refused write
        // touched it.
        writeAll(path, "old clip");
        QString error;
        QVERIFY(!writeClipFile(path, frames, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(path), QByteArray("old clip"));
    }

    void writeFileReadFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Ballong åäö.ani"));
        QVERIFY(writeClipFile(path, sampleFrames()));
        QCOMPARE(readClip(path), sampleFrames());
    }
};

QTEST_GUILESS_MAIN(TestClipFile)
#include "tst_clipfile.moc"
