#include "pictureframing.h"

#include <QStringList>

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
    placement.advice = pictureSizeAdvice(natural);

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

PictureSizeAdvice pictureSizeAdvice(QSize natural)
{
    PictureSizeAdvice advice;
    if (natural.isEmpty())
        return advice;
    const qint64 width = natural.width();
    const qint64 height = natural.height();
    const qint64 panelWidth = picturePanelSize.width();
    const qint64 panelHeight = picturePanelSize.height();
    advice.enlarged = width < panelWidth && height < panelHeight;
    // Fitted, a narrower picture fills panelHeight * width / height of the panel's width, a
    // wider one panelWidth * height / width of its height; under three quarters is a band on
    // each side of an eighth of the frame or more, which the eye takes for a gap. The cross
    // products keep it exact. A 4:3 photo fills 87 %, a square picture 65 %.
    if (panelWidth * height > panelHeight * width) {
        if (4 * panelHeight * width < 3 * panelWidth * height)
            advice.bands = EmptyBands::AtSides;
    } else if (4 * panelWidth * height < 3 * panelHeight * width) {
        advice.bands = EmptyBands::AboveAndBelow;
    }
    return advice;
}

QString pictureSizeNote(const PictureSizeAdvice &advice)
{
    QStringList lines;
    if (advice.enlarged)
        lines << QStringLiteral("Visas förstorad");
    if (advice.bands == EmptyBands::AtSides)
        lines << QStringLiteral("Tomma fält vid sidorna");
    else if (advice.bands == EmptyBands::AboveAndBelow)
        lines << QStringLiteral("Tomma fält över och under");
    return lines.join(u'\n');
}

QString pictureSizeExplanation(const PictureSizeAdvice &advice)
{
    QStringList lines;
    if (advice.enlarged)
        lines << QStringLiteral("Bilden är mindre än ramen på 200 × 130 bildpunkter. Mirv "
                                "förstorar den, och då blir den suddig.");
    if (advice.bands == EmptyBands::AtSides)
        lines << QStringLiteral("Bilden är mycket smalare än ramen. Mirv visar hela bilden, men "
                                "med breda tomma fält till vänster och höger.");
    else if (advice.bands == EmptyBands::AboveAndBelow)
        lines << QStringLiteral("Bilden är mycket lägre än ramen. Mirv visar hela bilden, men "
                                "med breda tomma fält ovanför och under.");
    if (advice.bands != EmptyBands::None)
        lines << QStringLiteral("Med \"Anpassa bild ...\" kan du skära till den.");
    return lines.join(u'\n');
}

int zoomedIn(int percent)
{
    const int step = percent < 100 ? 10 : 50;
    return std::min((percent / step + 1) * step, zoomHighestPercent);
}

int zoomedOut(int percent)
{
    if (percent > 100)
        return std::max((percent - 1) / 50 * 50, 100);
    return std::max((percent - 1) / 10 * 10, zoomLowestPercent);
}

int fittedZoomPercent(QSize natural)
{
    if (natural.isEmpty())
        return zoomStartPercent;
    // The largest whole percentage at which both sides fit: floor of 100 x frame / side.
    const qint64 acrossFits = qint64(picturePanelSize.width()) * 100 / natural.width();
    const qint64 downFits = qint64(picturePanelSize.height()) * 100 / natural.height();
    const qint64 fits = std::min({acrossFits, downFits, qint64(zoomStartPercent)});
    return int(std::max<qint64>(fits, zoomLowestPercent));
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
