// The samples of one sound as they are decoded, shared between the thread that decodes them and
// the audio output that plays them: the output may start as soon as the first block is there,
// and the decoding thread can be told to give up when nobody listens any more.
#pragma once

#include "pcmsound.h"

#include <QByteArray>
#include <QMutex>

#include <atomic>
#include <memory>

class DecodedSound
{
public:
    enum class State { Decoding, Complete, Failed };

    DecodedSound() = default;
    // A sound that is complete from the start (a recording, a sound already decoded).
    static std::shared_ptr<DecodedSound> of(const PcmSound &sound);

    // ---- The decoding side ----
    void setLayout(int sampleRate, int channels); // before the first block
    void append(const QByteArray &block);
    // The last block is in; a sound that got none, or was cancelled, has failed.
    void finish();
    bool isCancelled() const { return cancelled.load(std::memory_order_relaxed); }

    // ---- The playing side ----
    State state() const;
    // The layout once set; 0 before (and for a sound that failed at once).
    int sampleRate() const;
    int channels() const;
    // Copies up to `maxBytes` bytes of samples from byte `from` on; how many were there.
    qsizetype copy(qsizetype from, char *to, qsizetype maxBytes) const;
    qsizetype size() const;
    // Tells the decoding thread to stop: no one will play the rest.
    void cancel() { cancelled.store(true, std::memory_order_relaxed); }
    // The whole sound, once complete.
    PcmSound whole() const;

private:
    mutable QMutex mutex; // guards everything below but `cancelled`
    PcmSound sound;
    State current = State::Decoding;
    std::atomic<bool> cancelled{false};
};

// Decodes the file into the sound, block by block, until it is complete, damaged, longer or
// larger than a sound may be, silent for good, or cancelled (the bounds are SoundDecoder's).
void decodeInto(DecodedSound &sound, const QString &path);
// The whole file decoded at once; no frames when it cannot be decoded.
PcmSound decodeSoundFile(const QString &path);
