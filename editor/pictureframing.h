// The picture tools' geometry: how a picture sits in the 200 x 130 preview, the picture editor's
// zoom steps, the size of the zoomed picture, the editor's viewport frame and scroll ranges, and
// the part of the zoomed picture that "Spara bild..." keeps. Pure functions of sizes, so that every
// rule can be checked without a window.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// The player shows every picture in a box of this size, so it is what a saved picture should be.
inline constexpr QSize picturePanelSize{200, 130};

struct PreviewPlacement
{
    QRect shown; // where the picture is drawn inside the preview panel
    bool warning = false; // the picture is not exactly 200 x 130
    bool stretched = false; // drawn at another size than its own
    bool operator==(const PreviewPlacement &) const = default;
};

// A picture of its natural size placed in the preview panel: enlarged or reduced to fit with its
// proportions kept, or at its own size when it already touches the panel's width or height.
PreviewPlacement previewPlacement(QSize natural);

// The editor's zoom as a whole percentage, so that steps of ten never drift: nine steps down
// from 100 % land on exactly 10 %.
inline constexpr int zoomStartPercent = 100;
inline constexpr int zoomLowestPercent = 10;
// Each step above 100 % adds half the picture's size again; at 800 % a picture of a few pixels
// fills the viewport, and a larger one only grows the picture that has to be drawn.
inline constexpr int zoomHighestPercent = 800;

int zoomedIn(int percent);
int zoomedOut(int percent);
QString zoomLabel(int percent); // "100%"

// natural x zoom, each side rounded to the nearest integer, an exact half to the even neighbour.
QSize scaledPictureSize(QSize natural, int percent);

struct ViewportLayout
{
    int horizontalRange = 0; // scroll range: the width the scroll bar moves over
    int verticalRange = 0;
    bool wide = false; // wider than the frame: a horizontal scroll bar is needed
    bool tall = false;
    QSize frame; // the bevelled frame round the viewport, with room for the scroll bars needed
    bool panning = false; // the picture can be dragged, and shows the hand cursor
    bool operator==(const ViewportLayout &) const = default;
};

// The viewport's frame and scroll ranges for a zoomed picture of size scaled.
ViewportLayout viewportLayout(QSize scaled);

// Highest scroll position of a range in a view of the given extent; never below 0.
int scrollMaximum(int range, int extent);

// The part of the zoomed picture that is saved, from the viewport's top-left corner: what the
// viewport shows of it, at most 200 x 130.
QSize savedPictureSize(QSize scaled);
