// The picture tools' geometry: how a picture sits in the 200 x 130 preview and what a learner will
// notice about its size there, the picture editor's zoom steps and opening zoom, the size of the
// zoomed picture, the editor's viewport frame and scroll ranges, and the part of the zoomed picture
// that "Spara bild..." keeps. Pure functions of sizes, so that every rule can be checked without a
// window.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// The player shows every picture in a box of this size, so it is what a saved picture should be.
inline constexpr QSize picturePanelSize{200, 130};

// Where the frame stays empty around a picture that the player fits into it whole.
enum class EmptyBands { None, AtSides, AboveAndBelow };

// What a learner would notice about a picture in the player's frame, which shows the whole
// picture as large as fits with its proportions kept.
struct PictureSizeAdvice
{
    // Smaller than the frame both ways: it is enlarged, and so blurred.
    bool enlarged = false;
    // A shape so unlike the frame's that more than a quarter of the frame stays empty.
    EmptyBands bands = EmptyBands::None;
    bool any() const { return enlarged || bands != EmptyBands::None; }
    bool operator==(const PictureSizeAdvice &) const = default;
};

PictureSizeAdvice pictureSizeAdvice(QSize natural);
// The warning under the preview, one short line per matter; "" when there is none.
QString pictureSizeNote(const PictureSizeAdvice &advice);
// The same said in full, for the warning's tooltip: what the learner will see.
QString pictureSizeExplanation(const PictureSizeAdvice &advice);

struct PreviewPlacement
{
    QRect shown; // where the picture is drawn inside the preview panel
    PictureSizeAdvice advice;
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

// The next step: from a zoom between the steps (a fitted one), the nearest step that way.
int zoomedIn(int percent);
int zoomedOut(int percent);
// The zoom a picture opens at: 100 %, or smaller when that is needed for the whole picture to
// fit the viewport's 200 x 130; never below the lowest zoom.
int fittedZoomPercent(QSize natural);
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
