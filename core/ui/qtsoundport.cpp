// The two channels: each sound gets a playback object of its own, so that nothing that is being
// opened, played or let go is ever reused for the next sound.
#include "qtsoundport.h"

#include "mediaplayback.h"
#include "pcmplayback.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace {

// Whether the file starts like a sound file in one of the formats a media player can decode.
// Anything else (a picture, a text, an empty or cut-off file) is known at once to play nothing,
// instead of after the decoder has had its look.
bool looksLikeSound(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    if (head.size() < 4)
        return false;
    const auto startsWith = [&head](const char *magic) { return head.startsWith(magic); };
    static const char *const magics[] = {
        "RIFF", // WAV, also AVI and other RIFF forms the decoder sorts out
        "RIFX", "ID3", // MP3 with a tag
        "OggS", "fLaC",  "MThd", // MIDI
        "FORM", // AIFF
        ".snd", "#!AMR", "wvpk", "caff", "MAC ", "Creative Voice File",
    };
    if (std::any_of(std::begin(magics), std::end(magics), startsWith))
        return true;
    const auto byte = [&head](int i) { return quint8(head.at(i)); };
    // MPEG audio frames (MP3 without a tag) and AAC in ADTS frames start with 11 set bits.
    if (byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0)
        return true;
    // MP4 audio (m4a): a box "ftyp" after its 4-byte size.
    if (head.size() >= 8 && head.mid(4, 4) == "ftyp")
        return true;
    // Windows Media audio: the ASF header object's first bytes.
    return head.startsWith(QByteArray::fromHex("3026B2758E66CF11"));
}

} // namespace

QtSoundPort::QtSoundPort(QObject *parent)
    : QObject(parent)
{ }

QtSoundPort::~QtSoundPort()
{
    // A media player still being opened cannot be deleted yet; cutting it off hands it over to
    // the application until it can.
    cutOff(word);
    cutOff(feedback);
}

void QtSoundPort::cutOff(Line &line)
{
    if (line.decoded) {
        line.decoded->stop();
        line.decoded->deleteLater();
    }
    if (line.streamed)
        line.streamed->discard();
    line.decoded = nullptr;
    line.streamed = nullptr;
    line.refused = false;
}

void QtSoundPort::play(Channel channel, const QString &path)
{
    Line &l = line(channel);
    cutOff(l);
    // Read afresh every time: the same name may hold a new recording, and a file that failed
    // once gets its chance again.
    l.refused = true;
    if (!QFileInfo(path).isFile() || !looksLikeSound(path))
        return;
    const WavDecoding wav = cache.decode(path);
    switch (wav.outcome) {
    case WavDecoding::Outcome::Decoded:
        l.decoded = new PcmPlayback(wav.sound, this);
        l.refused = false;
        break;
    case WavDecoding::Outcome::OtherFormat:
        l.streamed = new MediaPlayback(path, this);
        l.refused = false;
        break;
    case WavDecoding::Outcome::Unplayable:
        break;
    }
}

void QtSoundPort::stop(Channel channel)
{
    cutOff(line(channel));
}

bool QtSoundPort::isPlaying(Channel channel) const
{
    const Line &l = line(channel);
    return (l.decoded && l.decoded->isPlaying()) || (l.streamed && l.streamed->isPlaying());
}

bool QtSoundPort::failedToPlay(Channel channel) const
{
    const Line &l = line(channel);
    return l.refused || (l.streamed && l.streamed->failed());
}
