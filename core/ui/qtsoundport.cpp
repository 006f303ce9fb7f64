// The two channels: each sound gets a playback of its own, so that nothing that is being started,
// played or let go is ever reused for the next sound. The window's thread only hands playbacks
// to the output thread and reads whether they still play.
#include "qtsoundport.h"

#include "pcmplayback.h"
#include "regularfile.h"
#include "soundserver.h"

#include <QFile>

#include <algorithm>
#include <iterator>

namespace {

// Whether the file starts like a sound file in one of the formats the decoders read. Anything
// else (a picture, a text, an empty or cut-off file) is known at once to play nothing, instead
// of after the decoder has had its look.
bool looksLikeSound(const QString &path)
{
    QFile file(path);
    if (!openRegularFileForReading(file))
        return false;
    const QByteArray head = file.read(12);
    if (head.size() < 4)
        return false;
    const auto startsWith = [&head](const char *magic) { return head.startsWith(magic); };
    static const char *const magics[] = {
        "RIFF", "RIFX", "RF64", // WAV
        "ID3", // MP3 with a tag
        "OggS", // Vorbis, Opus, FLAC in Ogg
        "fLaC", // FLAC
        "MThd", // MIDI
        "FORM", // AIFF
        ".snd", "caff", "Creative Voice File", // AU, CAF, VOC
    };
    if (std::any_of(std::begin(magics), std::end(magics), startsWith))
        return true;
    // MPEG audio frames (MP3 without a tag) start with 11 set bits.
    return quint8(head.at(0)) == 0xFF && (quint8(head.at(1)) & 0xE0) == 0xE0;
}

} // namespace

QtSoundPort::QtSoundPort(QObject *parent)
    : QObject(parent)
{
    // One file decodes while the other channel's starts; more would only wait for the processor.
    decoders.setMaxThreadCount(2);
    outputThread.setObjectName(QStringLiteral("Ljudutgång"));
    outputThread.start();
}

QtSoundPort::~QtSoundPort()
{
    cutOff(word);
    cutOff(feedback);
    for (const std::shared_ptr<DecodedSound> &sound : std::as_const(decoding))
        sound->cancel();
    decoders.clear();
    decoders.waitForDone(); // a decoding thread stops at its next block
    // The playbacks handed over for deletion go with the thread's last events.
    outputThread.quit();
    outputThread.wait();
}

void QtSoundPort::cutOff(Line &line)
{
    // Deleted in the output thread; deleting it stops its output there.
    if (line.playback) {
        line.playback->abandon();
        line.playback->deleteLater();
    }
    // Nobody else plays a sound that is still being decoded: its decoding stops.
    if (line.sound && line.sound->state() == DecodedSound::State::Decoding)
        line.sound->cancel();
    line.playback = nullptr;
    line.sound.reset();
    line.refused = false;
}

std::shared_ptr<DecodedSound> QtSoundPort::soundOf(const QString &path)
{
    if (std::shared_ptr<DecodedSound> kept = cache.find(path))
        return kept;
    decoding.removeIf([](const std::shared_ptr<DecodedSound> &sound) {
        return sound->state() != DecodedSound::State::Decoding;
    });
    auto sound = std::make_shared<DecodedSound>();
    decoding.append(sound);
    decoders.start([this, sound, path] {
        decodeInto(*sound, path);
        // Kept from the window's thread, which owns the cache; dropped if the port is gone.
        QMetaObject::invokeMethod(
            this, [this, sound, path] { cache.keep(path, sound); }, Qt::QueuedConnection);
    });
    return sound;
}

void QtSoundPort::play(Channel channel, const QString &path)
{
    Line &l = line(channel);
    cutOff(l);
    // Without an output nothing plays, and the file is not to blame for it: the windows tell
    // about the missing output instead.
    if (!hasOutput())
        return;
    // Read afresh every time: the same name may hold a new recording, and a file that failed
    // once gets its chance again. A folder, a FIFO or a device is refused without waiting.
    l.refused = true;
    if (!looksLikeSound(path))
        return;
    l.sound = soundOf(path);
    l.playback = new PcmPlayback(l.sound);
    startInOutputThread(l.playback);
    l.refused = false;
}

void QtSoundPort::startInOutputThread(PcmPlayback *playback)
{
    playback->moveToThread(&outputThread);
    QMetaObject::invokeMethod(playback, &PcmPlayback::start, Qt::QueuedConnection);
}

void QtSoundPort::stop(Channel channel)
{
    cutOff(line(channel));
}

bool QtSoundPort::isPlaying(Channel channel) const
{
    const Line &l = line(channel);
    return l.playback && l.playback->isPlaying();
}

bool QtSoundPort::failedToPlay(Channel channel) const
{
    const Line &l = line(channel);
    return l.refused || (l.playback && l.playback->failed());
}

bool QtSoundPort::hasOutput() const
{
    // Asked each time: the connection to the sound server follows the server's outputs, and is
    // made again when a server comes back or starts after the program.
    return SoundServer::instance().hasOutput();
}
