/*
 * Tries the spot just below and then just above the union of the areas, dropping areas from the
 * front of the list until the box fits on the screen.
 */
#include "boxplacement.h"

#include <algorithm>

namespace {

// Room left between the box and what it keeps clear of.
constexpr int gap = 8;

QRect unionOf(const QList<QRect> &areas)
{
    QRect all;
    for (const QRect &area : areas)
        all = all.united(area);
    return all;
}

} // namespace

QPoint placeBoxClearOf(const QSize &box, const QList<QRect> &keepInSight, const QRect &window,
                       const QRect &screen)
{
    // The inner max keeps clamp's upper bound from falling under its lower one, which std::clamp
    // does not allow, when the box is wider than the screen; such a box starts at the left edge.
    const int left = std::clamp(window.left() + (window.width() - box.width()) / 2, screen.left(),
                                std::max(screen.left(), screen.right() + 1 - box.width()));
    const auto onScreen = [&](int top) {
        return top >= screen.top() && top + box.height() <= screen.bottom() + 1;
    };
    for (qsizetype first = 0; first < keepInSight.size(); ++first) {
        const QRect area = unionOf(keepInSight.mid(first));
        const int below = area.bottom() + 1 + gap;
        if (onScreen(below))
            return {left, below};
        const int above = area.top() - gap - box.height();
        if (onScreen(above))
            return {left, above};
    }
    return {left, std::max(screen.top(), screen.bottom() + 1 - box.height())};
}
