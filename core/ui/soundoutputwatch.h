// Looking out for the sound output for as long as a window lives, so that a notice about a
// missing output comes as soon as the output goes (the sound server stopped or restarts) and goes
// as soon as it is back.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class SoundOutputWatch : public QObject
{
    Q_OBJECT

public:
    // `missing` tells whether the output is missing (or not needed, when false).
    SoundOutputWatch(std::function<bool()> missing, QObject *parent);

    // Looks now, and from now on every second.
    void look();
    void stop() { poll.stop(); }

signals:
    // After each look: the owner shows or hides its notice.
    void looked(bool missing);

private:
    std::function<bool()> outputMissing;
    QTimer poll;
};
