/*
 * Draws SVG files, either live in a widget at its current size or once into a square pixmap; an
 * unreadable file gives an empty widget or a null pixmap.
 */
#include "svgpicture.h"

#include <QPainter>

SvgPicture::SvgPicture(const QString &path, QWidget *parent)
    : QWidget(parent)
    , renderer(path)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SvgPicture::paintEvent(QPaintEvent *)
{
    if (!renderer.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, rect());
}

QPixmap renderSvg(const QString &path, int side)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QPixmap pixmap(side, side);
    // A new pixmap's content is undefined, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}
