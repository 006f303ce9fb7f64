// Where a box that the learner reads during a word goes: out of the way of what the learner
// needs to see beside it.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner for a box of the given outer size. The areas to keep in sight come most
// important last: the box goes just below or just above all of them when it fits on the screen
// there, else clear of fewer and fewer of them from the front of the list, and when nothing
// fits, at the foot of the screen. Across, the box is centred on the window. It is never off
// the screen. All rectangles are in the same (screen) coordinates.
QPoint placeBoxClearOf(const QSize &box, const QList<QRect> &keepInSight, const QRect &window,
                       const QRect &screen);
