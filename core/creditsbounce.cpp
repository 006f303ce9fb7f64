/*
 * Moves a bouncing logo tick by tick: bounceTick asks speedAfterTick for the speed in each
 * direction, then adds both to the position. All chance comes from the draw function passed in.
 */
#include "creditsbounce.h"

#include <cstdlib>

int startingSpeed(const DrawBelow &draw)
{
    int speed = 0;
    do {
        // A draw of 20 gives 5 and is drawn again; a draw of 23 gives 8 and is kept.
        speed = draw(30) - 15;
    } while (std::abs(speed) < 8);
    return speed;
}

int speedAfterTick(int position, int speed, int farthest, int margin, const DrawBelow &draw)
{
    // The heading counts as well as the place, so a logo still inside the margin but already on
    // its way back is not turned again.
    const bool nearFarEdge = speed > 0 && position >= farthest - margin;
    const bool nearNearEdge = speed < 0 && position <= margin;
    if (!nearFarEdge && !nearNearEdge)
        return speed;
    // Draws of 3 to 7 out of 0 to 7: five times in eight the logo comes back as fast as it went.
    if (draw(8) > 2)
        return -speed;
    const int newSpeed = 5 + draw(12);
    return nearFarEdge ? -newSpeed : newSpeed;
}

LogoMotion bounceTick(LogoMotion motion, QSize panel, QSize logo, const DrawBelow &draw)
{
    motion.dx = speedAfterTick(motion.position.x(), motion.dx, panel.width() - logo.width(),
                               sideMargin, draw);
    motion.dy = speedAfterTick(motion.position.y(), motion.dy, panel.height() - logo.height(),
                               topBottomMargin, draw);
    motion.position += QPoint(motion.dx, motion.dy);
    return motion;
}
