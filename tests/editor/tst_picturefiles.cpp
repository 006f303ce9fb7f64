// Pictures on disk: saving in the four formats (GIF through giflib) and reading them back, what a
// failed save leaves, and loading pictures that are huge, cut short or no pictures at all.
#include "fulldisk.h"
#include "giffile.h"
#include "pictureload.h"
#include "picturesave.h"
#include "testfiles.h"
#include "threadcputimer.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstdlib>

namespace {

// Four solid blocks side by side in a 2 x 2 arrangement, colours no palette would guess.
QImage colourBlocks(QSize size = QSize(60, 40))
{
    // A new QImage has undefined contents, so the four rectangles must cover it completely. The
    // right and lower blocks take what the halves leave over: a width of 5 is split into 2 and 3.
    // At the default size the blocks meet at (30, 20).
    QImage image(size, QImage::Format_RGB32);
    const int halfWidth = size.width() / 2;
    const int halfHeight = size.height() / 2;
    QPainter painter(&image);
    painter.fillRect(0, 0, halfWidth, halfHeight, QColor(201, 17, 33));
    painter.fillRect(halfWidth, 0, size.width() - halfWidth, halfHeight, QColor(12, 160, 90));
    painter.fillRect(0, halfHeight, halfWidth, size.height() - halfHeight, QColor(40, 60, 230));
    painter.fillRect(halfWidth, halfHeight, size.width() - halfWidth, size.height() - halfHeight,
                     QColor(250, 240, 100));
    return image;
}

// A photo-like picture: every pixel a different colour.
QImage gradient()
{
    // The divisors are the largest x, y and x + y (199 + 129 = 328), so each channel runs from 0
    // to 255. As 255 / 199 and 255 / 129 are above 1, red differs between any two columns and
    // green between any two rows, which makes all 26 000 colours distinct.
    QImage image(200, 130, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 199, y * 255 / 129, (x + y) * 255 / 328));
    }
    return image;
}

// The largest of the three channel differences, with alpha left out: (201, 17, 33) against (205,
// 10, 33) gives 7.
int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The largest value catches a single wrong pixel that the average would hide; the average catches
// a slight shift of the whole picture.
struct Difference
{
    int largest = 0;
    double average = 0;
};

// Walks over the expected picture, so the actual one must be at least as large; the round trips
// compare the sizes first. The expected picture must not be empty, since the average divides by
// its number of pixels.
Difference difference(const QImage &expected, const QImage &actual)
{
    Difference result;
    qint64 sum = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const int d = channelDifference(expected.pixel(x, y), actual.pixel(x, y));
            result.largest = std::max(result.largest, d);
            sum += d;
        }
    }
    result.average = double(sum) / (qint64(expected.width()) * expected.height());
    return result;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit: it starts with all bits set and is
// inverted at the end, so empty input gives 0. The cast to quint8 keeps bytes above 127 from being
// sign-extended over the upper bits. When the lowest bit is 1, 0 - 1 becomes a mask of ones and
// lets the polynomial through; otherwise the mask is 0.
quint32 pngCrc(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Puts together length, type, data and checksum, with the numbers in big-endian order. The length
// counts the data alone, while the checksum covers type and data. A chunk without data is thus 12
// bytes, and the 13-byte header chunk 25.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk(4, 0);
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray body = type + data;
    chunk += body;
    QByteArray crc(4, 0);
    qToBigEndian<quint32>(pngCrc(body), crc.data());
    return chunk + crc;
}

// The start of a PNG file that claims a picture of the given size: the header says it all, and
// the pixels never follow.
QByteArray pngHeaderClaiming(QSize size)
{
    // The three bytes left at zero mean the standard compression, the standard filtering and no
    // interlacing, so the header is a valid one.
    QByteArray header(13, 0);
    qToBigEndian<quint32>(quint32(size.width()), header.data());
    qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    // The checksums are right and the chunks are complete, so what stops a reader is the missing
    // pixel data and not a damaged header. The file is 57 bytes, whatever size it claims.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", {})
        + pngChunk("IEND", {});
}

// Shared by the cases where the file exists but gives no picture: foreign contents, an empty file,
// and data that ends too early.
const QString unreadableText = QStringLiteral(
    "Bilden kan inte visas: filen är skadad eller har ett format som programmet inte kan läsa.");

} // namespace

// The tests share no state: those that write files do so in a temporary folder or disk of their
// own, and two work purely in memory. They can therefore be run singly or in any order.
class TestPictureFiles : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format"); // what the file turns out to be
        // Per colour channel, 0..255: inside the blocks, and on average over the whole picture.
        QTest::addColumn<int>("insideError");
        QTest::addColumn<double>("averageError");
        // GIF can be held to an error of 0 here because the four colours fit easily into its
        // palette of 256.
        QTest::addRow("GIF") << "block.gif" << QByteArray("gif") << 0 << 0.0;
        QTest::addRow("Windows bitmap") << "block.bmp" << QByteArray("bmp") << 0 << 0.0;
        QTest::addRow("PNG") << "block.png" << QByteArray("png") << 0 << 0.0;
        // JPEG is lossy, so it gets a margin: up to 12 in a channel inside the blocks, and a
        // higher average than 0 because the blurred edges count there.
        QTest::addRow("JPEG") << "block.jpg" << QByteArray("jpeg") << 12 << 8.0;
        QTest::addRow("extension in capitals") << "BLOCK.GIF" << QByteArray("gif") << 0 << 0.0;
        QTest::addRow("Swedish letters") << "älg på ö.gif" << QByteArray("gif") << 0 << 0.0;
    }

    void roundTrip()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(int, insideError);
        QFETCH(double, averageError);
        QTemporaryDir folder;
        const QString subfolder = folder.filePath(QStringLiteral("Bilder åäö"));
        QVERIFY(QDir().mkdir(subfolder));
        // The folder has Swedish letters in every row, so the path is put to the test even when
        // the file name is plain.
        const QString path = subfolder + u'/' + name;
        const QImage blocks = colourBlocks();
        QString error;
        QVERIFY2(savePicture(blocks, path, &error), qPrintable(error));

        QImageReader reader(path);
        // Without this the reader may go by the extension, and a file in the wrong format could
        // pass unnoticed.
        reader.setDecideFormatFromContent(true);
        QCOMPARE(reader.format(), format);
        const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(back.size(), blocks.size());
        // JPEG blurs block edges; within the blocks the colours must hold.
        for (const QRect inside : {QRect(4, 4, 20, 10), QRect(36, 26, 20, 10)}) {
            // The two rectangles lie in the upper left and lower right blocks, at least 4 pixels
            // from where blocks meet: the first covers x 4..23 and y 4..13 of a block that ends at
            // (29, 19).
            QVERIFY(difference(blocks.copy(inside), back.copy(inside)).largest <= insideError);
        }
        QVERIFY(difference(blocks, back).average <= averageError);
        // The saved file must be alone in its folder, with the name as given; a temporary file,
        // hidden or not, would show here.
        QCOMPARE(QDir(subfolder).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    void gifOfManyColoursStaysClose()
    {
        const QImage photo = gradient();
        QBuffer buffer;
        // writeGif() writes to a device that is already open, so the test needs no file.
        buffer.open(QIODevice::WriteOnly);
        QString error;
        QVERIFY2(writeGif(photo, buffer, &error), qPrintable(error));
        QImage back;
        QVERIFY(back.loadFromData(buffer.data(), "GIF"));
        back = back.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(back.size(), photo.size());
        const Difference reduced = difference(photo, back);
        // 26 000 colours into 256: every pixel stays near its own colour, on average within a
        // few steps in each channel.
        QVERIFY2(reduced.largest <= 40, qPrintable(QString::number(reduced.largest)));
        QVERIFY2(reduced.average <= 10, qPrintable(QString::number(reduced.average)));
        QVERIFY(back.convertToFormat(QImage::Format_Indexed8).colorCount() <= 256);
    }

    void gifFlattensTransparencyOnWhite()
    {
        QImage image(4, 2, QImage::Format_ARGB32);
        // Qt's transparent colour is black with alpha 0. If the alpha were simply dropped, these
        // pixels would come out black instead of white.
        image.fill(Qt::transparent);
        image.setPixel(0, 0, qRgba(0, 0, 255, 255));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(writeGif(image, buffer));
        QImage back;
        QVERIFY(back.loadFromData(buffer.data(), "GIF"));
        QCOMPARE(back.pixel(0, 0), qRgb(0, 0, 255));
        // qRgb() has full alpha, so this also requires the pixel to read back as opaque.
        QCOMPARE(back.pixel(3, 1), qRgb(255, 255, 255));
    }

    void refusedSaves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QString>("reasonStart");
        QTest::addRow("unknown extension")
            << "bild.tga" << colourBlocks() << "Okänt filformat, filen är ej sparad!  ";
        QTest::addRow("no extension")
            << "bild" << colourBlocks() << "Okänt filformat, filen är ej sparad!  ";
        // The extension is a valid one, so the empty picture is the one thing left to refuse.
        QTest::addRow("no picture") << "bild.gif" << QImage() << "Det finns ingen bild att spara.";
        QTest::addRow("folder missing") << "saknas/bild.png" << colourBlocks() << "Filen ";
    }

    void refusedSaves()
    {
        QFETCH(QString, name);
        QFETCH(QImage, image);
        QFETCH(QString, reasonStart);
        QTemporaryDir folder;
        QString error;
        // A refused save must give its reason and leave the folder empty, without even a file
        // begun and abandoned. The message is compared by its start, as details may follow.
        QVERIFY(!savePicture(image, folder.filePath(name), &error));
        QVERIFY2(error.startsWith(reasonStart), qPrintable(error));
        QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void fullDiskKeepsTheOldPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addRow("GIF") << "bild.gif";
        QTest::addRow("JPEG") << "bild.jpg";
        QTest::addRow("Windows bitmap") << "bild.bmp";
        QTest::addRow("PNG") << "bild.png";
    }

    void fullDiskKeepsTheOldPicture()
    {
        QFETCH(QString, name);
        FullDisk disk(256 * 1024);
        // Mounting may not be permitted where the tests run; the row is then skipped and does not
        // count as a failure.
        if (!disk.mounted())
            QSKIP("a tmpfs cannot be mounted here");
        const QString path = disk.path() + name;
        // The old picture has to be in place before the disk is filled. It is kept to 8 x 8 so
        // that the new one, 200 x 130 with a different colour in every pixel, needs more room than
        // overwriting it would free.
        QVERIFY(savePicture(colourBlocks(QSize(8, 8)), path));
        const QByteArray before = readAll(path);
        QVERIFY(disk.fillLeaving(0));
        QString error;
        QVERIFY(!savePicture(gradient(), path, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Filen ")), qPrintable(error));
        // Byte for byte the old file: a save that emptied or partly overwrote it before running
        // out of space would fail here. The listing below adds that nothing half-written remains
        // beside it.
        QCOMPARE(readAll(path), before);
        QCOMPARE(disk.files(), QStringList{name});
    }

    void loading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size"); // invalid: the load fails
        QTest::addColumn<QString>("failure");
        QByteArray gif;
        {
            // The buffer writes straight into gif. The inner block ends its life before the bytes
            // are copied into the rows.
            QBuffer buffer(&gif);
            buffer.open(QIODevice::WriteOnly);
            writeGif(colourBlocks(), buffer);
        }
        QTest::addRow("GIF") << gif << "katt.gif" << QSize(60, 40) << QString();
        QTest::addRow("content decides, not the extension")
            << gif << "katt.jpg" << QSize(60, 40) << QString();
        QTest::addRow("no picture at all") << QByteArray("detta är ingen bild\n").repeated(20)
                                           << "bild.tga" << QSize() << unreadableText;
        QTest::addRow("a PCX file") << QByteArray("\x0a\x05\x01\x08", 4) + QByteArray(124, 0)
                                    << "bild.pcx" << QSize() << unreadableText;
        QTest::addRow("empty file") << QByteArray() << "tom.bmp" << QSize() << unreadableText;
        // 30 x 20 is far below any size limit, so this failure is due to the missing pixels.
        // hugePictureRefusedAtOnce() uses the same kind of file with a huge size and expects
        // another message.
        QTest::addRow("PNG header without pixels")
            << pngHeaderClaiming(QSize(30, 20)) << "trasig.png" << QSize() << unreadableText;
    }

    void loading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QString, failure);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        writeAll(path, bytes);
        const PictureLoad load = loadPictureSafely(path);
        QCOMPARE(load.ok(), size.isValid());
        // A failed load gives a null image, whose size is 0 x 0, while the QSize() in the table is
        // -1 x -1; hence the translation.
        QCOMPARE(load.image.size(), size.isValid() ? size : QSize(0, 0));
        QCOMPARE(load.failure, failure);
    }

    void missingFile()
    {
        QTemporaryDir folder;
        const PictureLoad load = loadPictureSafely(folder.filePath(QStringLiteral("borta.jpg")));
        QVERIFY(!load.ok());
        // A missing file has its own text, apart from the one for files that exist but cannot be
        // read.
        QCOMPARE(load.failure, QStringLiteral("Bilden kan inte visas: filen finns inte."));
    }

    void hugePictureRefusedAtOnce()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("jätte.png"));
        // 400 million pixels would take about 1.6 GB at 4 bytes each. The refusal has to come from
        // the size in the header, before memory is set aside or decoding begins.
        writeAll(path, pngHeaderClaiming(QSize(20000, 20000)));
        ThreadCpuTimer clock;
        clock.start();
        const PictureLoad load = loadPictureSafely(path);
        QVERIFY2(clock.elapsedMs() < 1000, qPrintable(QString::number(clock.elapsedMs())));
        QVERIFY(!load.ok());
        // Naming the size shows that the limit stopped the load. Had decoding been tried first,
        // the absent pixels would have led to the text about an unreadable file.
        QCOMPARE(load.failure,
                 QStringLiteral("Bilden är för stor för att visas (20000 × 20000 bildpunkter)."));
    }

    void largeJpegDecodedReduced()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("foto.jpg"));
        QVERIFY(savePicture(colourBlocks(QSize(400, 300)), path));
        PictureLimits limits;
        // The picture has 120 000 pixels. Half the width and height gives 30 000, still above 10
        // 000; a quarter gives 7 500.
        limits.maxPixels = 10000;
        const PictureLoad reduced = loadPictureSafely(path, limits);
        QVERIFY(reduced.ok());
        QVERIFY(reduced.reduced);
        QCOMPARE(reduced.image.size(), QSize(100, 75)); // a quarter: half would still be too big
        // (20, 20) corresponds to about (80, 80) of the full picture, well inside the first block,
        // which reaches to (199, 149). The margin of 12 allows for JPEG's losses.
        QVERIFY(channelDifference(reduced.image.pixel(20, 20), qRgb(201, 17, 33)) <= 12);

        // The same limits refuse a PNG, whose decoder cannot reduce while it decodes.
        const QString png = folder.filePath(QStringLiteral("foto.png"));
        QVERIFY(savePicture(colourBlocks(QSize(400, 300)), png));
        const PictureLoad refused = loadPictureSafely(png, limits);
        QVERIFY(!refused.ok());
        QCOMPARE(refused.failure,
                 QStringLiteral("Bilden är för stor för att visas (400 × 300 bildpunkter)."));
        // With the default limits the same PNG loads, so it was the lowered limit that refused it
        // and not the file.
        QVERIFY(loadPictureSafely(png).ok());
    }

    // A photo taken with the camera on its side comes upright, as the player will show it.
    void cameraOrientationIsFollowed()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("på höjden.jpg"));
        QVERIFY(savePicture(colourBlocks(QSize(40, 20)), path));
        // The camera's mark: an Exif block whose one entry, Orientation, says "turn a quarter
        // clockwise" (6), right after the file's start marker.
        const QByteArray exif = QByteArray::fromHex("ffe10022"
                                                    "457869660000"
                                                    "49492a0008000000"
                                                    "0100"
                                                    "120103000100000006000000"
                                                    "00000000");
        // The start marker takes up the first two bytes, so the block goes in at offset 2. Its own
        // length field says 0x22 = 34, which counts the two length bytes but not the two marker
        // bytes before them, so 36 bytes are inserted.
        writeAll(path, readAll(path).insert(2, exif));
        // Shows that the stored pixels still lie on their side, so the swapped size below comes
        // from loadPictureSafely() following the mark.
        QCOMPARE(QImageReader(path).size(), QSize(40, 20)); // as stored
        const PictureLoad load = loadPictureSafely(path);
        QVERIFY(load.ok());
        QCOMPARE(load.image.size(), QSize(20, 40));
    }

    void truncatedJpegGivesWhatItHas()
    {
        QTemporaryDir folder;
        const QString whole = folder.filePath(QStringLiteral("hel.jpg"));
        QVERIFY(savePicture(gradient(), whole));
        const QByteArray bytes = readAll(whole);
        const QString cut = folder.filePath(QStringLiteral("avkortad.jpg"));
        // Half the bytes leave the headers and the upper part of the picture intact. The load
        // counts as a success and keeps the full size, although the lower rows are missing.
        writeAll(cut, bytes.left(bytes.size() / 2));
        const PictureLoad load = loadPictureSafely(cut);
        QVERIFY(load.ok());
        QCOMPARE(load.image.size(), QSize(200, 130));
        // The top rows came before the cut and are the picture's own.
        QVERIFY(channelDifference(load.image.pixel(100, 2), gradient().pixel(100, 2)) <= 12);

        // Cut inside the header, nothing can be decoded.
        writeAll(cut, bytes.left(40));
        // The full text for an unreadable file is expected here, and not a success with an empty
        // picture.
        const PictureLoad headerOnly = loadPictureSafely(cut);
        QVERIFY(!headerOnly.ok());
        QCOMPARE(headerOnly.failure, unreadableText);
    }
};

// These tests show no window, and painting on a QImage needs none, so a QCoreApplication is enough
// and no display is required.
QTEST_GUILESS_MAIN(TestPictureFiles)
#include "tst_picturefiles.moc"
