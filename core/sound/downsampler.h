// Sampled sound at a rate above what a word's sound needs, brought down to at most 48000 Hz, so
// that a file claiming 384000 Hz costs no more memory than one at 48000 Hz.
#pragma once

#include <QByteArray>
#include <QList>

class Downsampler
{
public:
    // Everything a voice or an instrument sounds like stays below half of this.
    static constexpr int highestRate = 48000;

    // One or two channels, as every decoder gives.
    Downsampler(int sampleRate, int channels);

    int outputRate() const { return sampleRate / factor; }
    // How many frames of the input make one of the output (1: the sound passes unchanged).
    int framesPerOutputFrame() const { return factor; }
    // Interleaved 16-bit frames in, fewer out; frames that do not yet make a whole output frame
    // wait for the next block.
    QByteArray process(const QByteArray &block);
    // The output frame of whatever frames are still waiting at the end of the sound.
    QByteArray finish();

private:
    void takeFrame(const qint16 *frame, QByteArray &output);
    void putAverage(QByteArray &output);

    int sampleRate;
    int channels;
    int factor;
    QList<qint32> sums; // of the waiting frames, by channel
    int waiting = 0;
};
