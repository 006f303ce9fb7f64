// Looking out for a sound output while the computer has none, so that a notice about it can go
// as soon as one comes. Qt reports new outputs, but Qt 6.4 on PulseAudio lists an output that
// comes later without reporting it, so the watch also looks every two seconds.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QMediaDevices;

class SoundOutputWatch : public QObject
{
    Q_OBJECT

public:
    // `missing` tells whether the output is still missing (or no longer needed, when false).
    SoundOutputWatch(std::function<bool()> missing, QObject *parent);

    // Looks now; while the output is missing, keeps looking and emits looked() after each look.
    void look();
    void stop() { poll.stop(); }

signals:
    // After each look: the owner shows or hides its notice.
    void looked(bool missing);

private:
    std::function<bool()> outputMissing;
    QMediaDevices *devices = nullptr; // made when an output is first missed
    QTimer poll;
};
