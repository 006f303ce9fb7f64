// The look at the output, repeated by a timer and on Qt's reports while the output is missing.
#include "soundoutputwatch.h"

#include "pace.h"

#include <QMediaDevices>

#include <utility>

SoundOutputWatch::SoundOutputWatch(std::function<bool()> missing, QObject *parent)
    : QObject(parent)
    , outputMissing(std::move(missing))
{
    poll.setInterval(pace::interval(2000));
    connect(&poll, &QTimer::timeout, this, &SoundOutputWatch::look);
}

void SoundOutputWatch::look()
{
    const bool missing = outputMissing();
    if (!missing) {
        poll.stop();
    } else {
        if (!devices) {
            devices = new QMediaDevices(this);
            connect(devices, &QMediaDevices::audioOutputsChanged, this, &SoundOutputWatch::look);
        }
        if (!poll.isActive())
            poll.start();
    }
    emit looked(missing);
}
