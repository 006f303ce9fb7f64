// The look at the output, repeated by a timer. A look costs next to nothing: the connection to
// the sound server keeps the answer ready (see SoundServer).
#include "soundoutputwatch.h"

#include "pace.h"

#include <utility>

SoundOutputWatch::SoundOutputWatch(std::function<bool()> missing, QObject *parent)
    : QObject(parent)
    , outputMissing(std::move(missing))
{
    poll.setInterval(pace::interval(1000));
    connect(&poll, &QTimer::timeout, this, &SoundOutputWatch::look);
}

void SoundOutputWatch::look()
{
    if (!poll.isActive())
        poll.start();
    emit looked(outputMissing());
}
