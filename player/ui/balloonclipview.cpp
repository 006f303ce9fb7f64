/*
 * Each clip read stays in a hash under its path, and one frame of the current clip is painted,
 * centred. The setters only note the choice and ask for a repaint; frameImage looks the picture up
 * anew at each paint.
 */
#include "balloonclipview.h"

#include "clipfile.h"

#include <QPainter>

BalloonClipView::BalloonClipView(QWidget *parent)
    : QWidget(parent)
{ }

void BalloonClipView::setClipFile(const QString &path)
{
    if (path == currentPath)
        return;
    // Whatever readClip returns is kept, an empty list too, so a path is read only once in the
    // widget's life.
    if (!clips.contains(path))
        clips.insert(path, readClip(path));
    currentPath = path;
    update();
}

void BalloonClipView::setFrame(int frame)
{
    currentFrame = frame;
    update();
}

QImage BalloonClipView::frameImage() const
{
    const auto clip = clips.constFind(currentPath);
    if (clip == clips.constEnd())
        return {};
    const QList<QImage> &frames = *clip;
    // setFrame takes any number, so the range is checked here: of 8 frames, 1 to 8 become at(0) to
    // at(7), while 0 and 9 give a null image.
    if (currentFrame < 1 || currentFrame > frames.size())
        return {};
    return frames.at(currentFrame - 1);
}

void BalloonClipView::paintEvent(QPaintEvent *)
{
    const QImage image = frameImage();
    if (image.isNull())
        return;
    const QSize fitted = image.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       fitted);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}
