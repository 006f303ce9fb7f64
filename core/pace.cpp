#include "pace.h"

#include <QEventLoop>
#include <QList>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

double scale = 1.0;
bool programClosing = false;
// The waits now running, innermost last. Each removes itself before it returns.
QList<QEventLoop *> runningWaits;

} // namespace

namespace pace {

int interval(int milliseconds)
{
    return std::max(0, int(std::lround(milliseconds * scale)));
}

void setTimeScale(double newScale)
{
    scale = std::max(0.0, newScale);
}

double timeScale()
{
    return scale;
}

bool Delay(int milliseconds)
{
    if (programClosing)
        return false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(interval(milliseconds));
    runningWaits.append(&loop);
    loop.exec();
    runningWaits.removeOne(&loop);
    return !programClosing;
}

bool waitUntil(const std::function<bool()> &done)
{
    // Checked a few times a second in real time: the condition changes only through a click.
    constexpr int checkMs = 20;
    while (!programClosing && !done()) {
        QEventLoop loop;
        QTimer::singleShot(checkMs, &loop, &QEventLoop::quit);
        runningWaits.append(&loop);
        loop.exec();
        runningWaits.removeOne(&loop);
    }
    return !programClosing;
}

void stopAllWaits()
{
    programClosing = true;
    for (QEventLoop *loop : std::as_const(runningWaits))
        loop->quit();
}

bool closing()
{
    return programClosing;
}

void resetClosing()
{
    programClosing = false;
}

} // namespace pace
