/*
 * Flattens a picture to opaque RGB, turns it into a palette with one index per pixel, and hands
 * the rows to giflib, whose output reaches the QIODevice through a callback. exactPalette is tried
 * first; when it gives up, medianCutPalette replaces its half-filled result and lets refinePalette
 * improve the colours. writeGif then builds the colour table and writes screen descriptor, image
 * descriptor and rows, in the order giflib requires. Once the encoder is open, every exit goes
 * through closeWith.
 */
#include "giffile.h"

#include <QHash>
#include <QList>
#include <QPainter>

#include <gif_lib.h>

#include <algorithm>
#include <memory>

namespace {

// Once a palette function has succeeded, every index in pixels is below colours.size(). An index
// is one byte, so colours can have at most 256 entries.
struct IndexedPicture
{
    QList<GifColorType> colours;
    QByteArray pixels; // one palette index per pixel, row after row
};

// giflib calls this with the pointer given to EGifOpen in UserData. That pointer must have been a
// QIODevice * when it became void *, or the cast back would be wrong. The count written, or -1,
// goes back for giflib to judge.
int writeToDevice(GifFileType *gif, const GifByteType *bytes, int length)
{
    auto *out = static_cast<QIODevice *>(gif->UserData);
    return int(out->write(reinterpret_cast<const char *>(bytes), length));
}

QImage opaqueRgb(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    // A new QImage has undefined contents, so the white must be laid down before the picture is
    // blended onto it.
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

// The palette of the picture's own colours, when there are no more than 256 of them.
bool exactPalette(const QImage &rgb, IndexedPicture &indexed)
{
    // Maps a colour to its place in colours, in order of first appearance: pixels red, blue, red
    // give colours {red, blue} and indexes 0, 1, 0.
    QHash<QRgb, int> index;
    indexed.pixels.resize(qsizetype(rgb.width()) * rgb.height());
    auto *target = reinterpret_cast<uchar *>(indexed.pixels.data());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // The top byte carries no colour in RGB32. Setting it keeps two pixels that differ
            // only there from counting as two colours.
            const QRgb colour = line[x] | 0xff000000u;
            auto found = index.constFind(colour);
            if (found == index.constEnd()) {
                // The 257th different colour ends the attempt and leaves indexed partly filled, so
                // it is not usable after false.
                if (index.size() == 256)
                    return false;
                found = index.insert(colour, int(index.size()));
                indexed.colours.append(GifColorType{GifByteType(qRed(colour)),
                                                    GifByteType(qGreen(colour)),
                                                    GifByteType(qBlue(colour))});
            }
            *target++ = uchar(*found);
        }
    }
    return true;
}

// Enough for comparing, so no root is taken. The largest result, 3 * 255 * 255 = 195075, fits an
// int easily.
int squaredDistance(const GifColorType &colour, int red, int green, int blue)
{
    const int dr = colour.Red - red, dg = colour.Green - green, db = colour.Blue - blue;
    return dr * dr + dg * dg + db * db;
}

// Gives every pixel the palette colour nearest to it, then moves each palette colour to the mean
// of its pixels. giflib's median cut works on colours cut to five bits a channel and gives each
// pixel its box's colour, which is not always the nearest; these rounds take much of that back.
void refinePalette(const QImage &rgb, IndexedPicture &indexed, int rounds)
{
    // Nearest colours are looked up per cell of six bits a channel: few enough to remember.
    QList<qint16> nearestOfCell(1 << 18, -1);
    // One pass more than rounds: with 3 rounds the pixels are assigned four times and the palette
    // moves three times. The last pass only assigns, so that the indexes match the final palette.
    for (int round = 0; round <= rounds; ++round) {
        // The palette has moved since the last pass, so remembered answers no longer hold.
        nearestOfCell.fill(-1);
        // Four numbers per palette colour: the sums of red, green and blue, then the pixel count.
        QList<qint64> sums(indexed.colours.size() * 4, 0);
        auto *target = reinterpret_cast<uchar *>(indexed.pixels.data());
        for (int y = 0; y < rgb.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x) {
                const int red = qRed(line[x]), green = qGreen(line[x]), blue = qBlue(line[x]);
                // For (200, 100, 50) the parts are 50, 25 and 12, giving 204800 + 1600 + 12 =
                // 206412, below the 1 << 18 cells.
                const int cell = (red >> 2) << 12 | (green >> 2) << 6 | (blue >> 2);
                qint16 &nearest = nearestOfCell[cell];
                // The first pixel met in a cell decides for all later ones in this pass. On equal
                // distance the lower index wins.
                if (nearest < 0) {
                    int best = 0;
                    for (int i = 1; i < indexed.colours.size(); ++i) {
                        if (squaredDistance(indexed.colours.at(i), red, green, blue)
                            < squaredDistance(indexed.colours.at(best), red, green, blue))
                            best = i;
                    }
                    nearest = qint16(best);
                }
                *target++ = uchar(nearest);
                qint64 *sum = sums.data() + nearest * 4;
                sum[0] += red;
                sum[1] += green;
                sum[2] += blue;
                ++sum[3];
            }
        }
        if (round == rounds)
            break;
        for (int i = 0; i < indexed.colours.size(); ++i) {
            const qint64 *sum = sums.constData() + i * 4;
            // A colour that no pixel chose keeps its value, which also avoids dividing by zero.
            // Adding half the count rounds to nearest: a sum of 5 over 2 pixels gives (5 + 1) / 2
            // = 3.
            if (sum[3] > 0)
                indexed.colours[i] = GifColorType{GifByteType((sum[0] + sum[3] / 2) / sum[3]),
                                                  GifByteType((sum[1] + sum[3] / 2) / sum[3]),
                                                  GifByteType((sum[2] + sum[3] / 2) / sum[3])};
        }
    }
}

bool medianCutPalette(const QImage &rgb, IndexedPicture &indexed)
{
    const qsizetype count = qsizetype(rgb.width()) * rgb.height();
    // GifQuantizeBuffer takes each channel as a separate plane, so the packed pixels are split
    // first.
    QByteArray red(count, 0), green(count, 0), blue(count, 0);
    qsizetype i = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x, ++i) {
            red[i] = char(qRed(line[x]));
            green[i] = char(qGreen(line[x]));
            blue[i] = char(qBlue(line[x]));
        }
    }
    // Goes in as the most colours allowed and comes back as the number found. giflib writes into
    // colours and pixels directly, so both need their full size before the call.
    int colourCount = 256;
    indexed.colours.resize(256);
    indexed.pixels.resize(count);
    if (GifQuantizeBuffer(unsigned(rgb.width()), unsigned(rgb.height()), &colourCount,
                          reinterpret_cast<GifByteType *>(red.data()),
                          reinterpret_cast<GifByteType *>(green.data()),
                          reinterpret_cast<GifByteType *>(blue.data()),
                          reinterpret_cast<GifByteType *>(indexed.pixels.data()),
                          indexed.colours.data())
        != GIF_OK)
        return false;
    // refinePalette falls back on entry 0, so at least one colour must remain.
    indexed.colours.resize(std::clamp(colourCount, 1, 256));
    refinePalette(rgb, indexed, 3);
    return true;
}

// GifErrorString gives null for a code it does not know; fromLatin1 turns that into an empty text.
QString failure(int gifError)
{
    return QStringLiteral("GIF-bilden kunde inte skrivas (%1).")
        .arg(QString::fromLatin1(GifErrorString(gifError)));
}

} // namespace

bool writeGif(const QImage &image, QIODevice &out, QString *errorString)
{
    const auto fail = [errorString](const QString &why) {
        if (errorString)
            *errorString = why;
        return false;
    };
    // GIF stores width and height in 16 bits each.
    if (image.isNull() || image.width() > 65535 || image.height() > 65535)
        return fail(QStringLiteral("Bilden är tom eller för stor för GIF-formatet."));

    const QImage rgb = opaqueRgb(image);
    IndexedPicture indexed;
    if (!exactPalette(rgb, indexed) && !medianCutPalette(rgb, indexed))
        return fail(QStringLiteral("Bildens färger kunde inte minskas till 256."));

    // A GIF colour table holds a power of two of colours, at least two.
    int tableSize = 2;
    // 5 colours give a table of 8, with three black entries added below; a single colour gives 2.
    // GifMakeMapObject refuses other sizes and reads tableSize entries, so the list must be padded
    // before the call.
    while (tableSize < indexed.colours.size())
        tableSize *= 2;
    indexed.colours.resize(tableSize, GifColorType{0, 0, 0});
    // giflib copies the map into the file object, so this one stays ours and is freed on every
    // return.
    const std::unique_ptr<ColorMapObject, void (*)(ColorMapObject *)> colourMap(
        GifMakeMapObject(tableSize, indexed.colours.constData()), GifFreeMapObject);
    if (!colourMap)
        return fail(failure(E_GIF_ERR_NOT_ENOUGH_MEM));

    int error = E_GIF_SUCCEEDED;
    GifFileType *gif = EGifOpen(&out, writeToDevice, &error);
    if (!gif)
        return fail(failure(error));
    // EGifCloseFile frees gif, so nothing may use it after this call. An earlier error is reported
    // in preference to one from closing, since it came first.
    const auto closeWith = [gif](int failedWith, QString *why) {
        int closeError = E_GIF_SUCCEEDED;
        const bool closed = EGifCloseFile(gif, &closeError) == GIF_OK;
        const int reported = failedWith != E_GIF_SUCCEEDED ? failedWith : closeError;
        if (reported != E_GIF_SUCCEEDED || !closed) {
            if (why)
                *why = failure(reported);
            return false;
        }
        return true;
    };

    // The exponent of the table size: 8 colours need 3 bits, 2 need 1.
    int bitsPerColour = 1;
    while ((1 << bitsPerColour) < tableSize)
        ++bitsPerColour;
    // The image descriptor gets no colour map of its own, so the frame uses the one in the screen
    // descriptor.
    if (EGifPutScreenDesc(gif, rgb.width(), rgb.height(), bitsPerColour, 0, colourMap.get())
            != GIF_OK
        || EGifPutImageDesc(gif, 0, 0, rgb.width(), rgb.height(), false, nullptr) != GIF_OK)
        return closeWith(gif->Error, errorString);
    auto *pixels = reinterpret_cast<GifPixelType *>(indexed.pixels.data());
    for (int y = 0; y < rgb.height(); ++y) {
        // The row offset is widened before multiplying, because 65535 * 65535 would overflow an
        // int.
        if (EGifPutLine(gif, pixels + qsizetype(y) * rgb.width(), rgb.width()) != GIF_OK)
            return closeWith(gif->Error, errorString);
    }
    return closeWith(E_GIF_SUCCEEDED, errorString);
}
