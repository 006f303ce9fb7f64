// Writes a small valid clip as the clip fuzzer's starting point, so that no binary seed has to
// be kept in the repository.
//
//   make_clip_seed OUTPUT.ani
#include "clipfile.h"

#include <QPainter>

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    QList<QImage> frames;
    for (int i = 0; i < 3; ++i) {
        QImage frame(6, 5, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        frame.setPixel(i, i, qRgb(229, 57, 53));
        frames.append(frame);
    }
    return writeClipFile(QString::fromLocal8Bit(argv[1]), frames) ? 0 : 1;
}
