// A printout as pages of text runs at positions in the printer's dots: what the layouts produce
// and what a printer or a PDF file draws.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

// A face at a size in points.
struct PrintFont
{
    QString family;
    int pointSize = 0;
    bool operator==(const PrintFont &) const = default;
};

// One text written on a page, its top-left corner at a point in dots.
struct TextRun
{
    QPoint at;
    QString text;
    PrintFont font;
    bool operator==(const TextRun &) const = default;
};

using PrintPage = QList<TextRun>;

struct PageGeometry
{
    int width = 0; // in dots
    int height = 0;
    int dpi = 300; // dots per inch, vertically
};

// The width in dots of a text in a font, as the printer measures it.
using TextWidth = std::function<int(const QString &text, const PrintFont &font)>;
