// Sampled sound read by libsndfile from a file opened by Qt, so that any path Qt can open can be
// decoded. More than two channels are mixed down to one.
#pragma once

#include "sounddecoder.h"

#include <QFile>

#include <sndfile.h>

class SampledDecoder : public SoundDecoder
{
public:
    // Nothing when libsndfile does not know the file as a sound.
    static std::unique_ptr<SampledDecoder> open(const QString &path);
    ~SampledDecoder() override;

    int sampleRate() const override { return info.samplerate; }
    int channels() const override { return outputChannels; }
    QByteArray read(int frames) override;

private:
    SampledDecoder() = default;

    QFile file;
    SF_VIRTUAL_IO io{};
    SF_INFO info{};
    SNDFILE *sound = nullptr;
    int outputChannels = 0;
};
