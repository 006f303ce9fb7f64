#include "pictureframing.h"

#include <algorithm>

namespace {

// numerator / denominator rounded to the nearest integer, an exact half to the even neighbour;
// both positive.
qint64 roundedQuotient(qint64 numerator, qint64 denominator)
{
    const qint64 quotient = numerator / denominator;
    const qint64 twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0))
        return quotient + 1;
    return quotient;
}

constexpr int viewportWidth = 200;
constexpr int viewportHeight = 130;
constexpr int bevel = 1;
constexpr int scrollBarExtent = 16;

} // namespace

PreviewPlacement previewPlacement(QSize natural)
{
    const int panelWidth = picturePanelSize.width();
    const int panelHeight = picturePanelSize.height();
    PreviewPlacement placement;
    if (natural.isEmpty())
        return placement;
    const qint64 width = natural.width();
    const qint64 height = natural.height();
    placement.warning = natural != picturePanelSize;

    // The scale is the smaller of panelWidth / width and panelHeight / height; comparing the
    // cross products keeps it exact.
    QSize size;
    if (panelWidth * height <= panelHeight * width)
        size = QSize(panelWidth, int(roundedQuotient(height * panelWidth, width)));
    else
        size = QSize(int(roundedQuotient(width * panelHeight, height)), panelHeight);
    placement.stretched = size != natural;
    if (!placement.stretched) {
        placement.shown =
            QRect(QPoint((panelWidth - size.width()) / 2, (panelHeight - size.height()) / 2), size);
        return placement;
    }
    const int left = std::max(1, panelWidth / 2 - size.width() / 2);
    const int top = std::max(1, panelHeight / 2 - size.height() / 2);
    placement.shown = QRect(QPoint(left, top), size);
    return placement;
}

int zoomedIn(int percent)
{
    const int step = percent < 100 ? 10 : 50;
    return std::min(percent + step, zoomHighestPercent);
}

int zoomedOut(int percent)
{
    if (percent > 100)
        return std::max(percent - 50, 100);
    return std::max(percent - 10, zoomLowestPercent);
}

QString zoomLabel(int percent)
{
    return QString::number(percent) + u'%';
}

QSize scaledPictureSize(QSize natural, int percent)
{
    return QSize(int(roundedQuotient(qint64(natural.width()) * percent, 100)),
                 int(roundedQuotient(qint64(natural.height()) * percent, 100)));
}

ViewportLayout viewportLayout(QSize scaled)
{
    ViewportLayout layout;
    const int frameWidth = viewportWidth + 2 * bevel;
    const int frameHeight = viewportHeight + 2 * bevel;
    layout.horizontalRange = scaled.width();
    layout.verticalRange = scaled.height();
    layout.wide = scaled.width() > frameWidth;
    layout.tall = scaled.height() > frameHeight;
    layout.frame = QSize(frameWidth + (layout.tall ? scrollBarExtent : 0),
                         frameHeight + (layout.wide ? scrollBarExtent : 0));
    // A picture only a few pixels wider than the frame would scroll by those few pixels only;
    // 16 more give the scroll bar a stroke the user can feel. A tall one gets the same.
    if (layout.wide && scaled.width() < frameWidth + scrollBarExtent + 1)
        layout.horizontalRange += scrollBarExtent;
    if (layout.tall && scaled.height() < frameHeight + scrollBarExtent + 1)
        layout.verticalRange += scrollBarExtent;
    layout.panning = layout.wide || layout.tall;
    return layout;
}

int scrollMaximum(int range, int extent)
{
    return std::max(0, range - extent);
}

QSize savedPictureSize(QSize scaled)
{
    return QSize(std::min(scaled.width(), viewportWidth),
                 std::min(scaled.height(), viewportHeight));
}
