// The player's panels and boxes take their colours from the window's palette with one role
// changed.
#pragma once

#include <QColor>
#include <QPalette>

inline QPalette withColour(QPalette palette, QPalette::ColorRole role, const QColor &colour)
{
    palette.setColor(role, colour);
    return palette;
}
