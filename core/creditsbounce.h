// How the maker's logo bounces about the credits box: its starting speeds, and what one tick of
// the box's timer does to its speed and place near the edges.
#pragma once

#include <QPoint>
#include <QSize>

#include <functional>

// A uniform whole number from 0 to bound - 1; the program's generator, or a script in tests.
using DrawBelow = std::function<int(int bound)>;

struct LogoMotion
{
    QPoint position; // the logo's top left corner on the panel
    int dx = 0; // pixels per tick
    int dy = 0;
    bool operator==(const LogoMotion &) const = default;
};

// A speed for one direction: from -15 to 14, drawn again while slower than 8 either way.
int startingSpeed(const DrawBelow &draw);

// The speed along one direction after a tick: it turns back near the far or the near edge when
// heading for it, by the same speed (5 times in 8) or by a new one from 5 to 16. Horizontal
// before vertical, so that a script of draws reads in that order.
int speedAfterTick(int position, int speed, int farthest, int margin, const DrawBelow &draw);

// One tick: the speeds are checked against the edges, then the logo moves by them.
LogoMotion bounceTick(LogoMotion motion, QSize panel, QSize logo, const DrawBelow &draw);

// How far from the side edges and from the top and bottom edges the logo turns.
inline constexpr int sideMargin = 10;
inline constexpr int topBottomMargin = 5;
