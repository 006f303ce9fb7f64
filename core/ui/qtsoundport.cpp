#include "qtsoundport.h"

#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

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
{
    setUp(word);
    setUp(feedback);
}

QtSoundPort::~QtSoundPort()
{
    // The players go before their outputs, so that no player is left pointing at a dead output.
    delete word.player;
    delete feedback.player;
}

void QtSoundPort::setUp(Line &line)
{
    if (!line.output)
        line.output = new QAudioOutput(this);
    line.player = new QMediaPlayer(this);
    line.player->setAudioOutput(line.output);
    // The decoder's verdict arrives a moment after play(). Stopping the player from inside its
    // own error report stalls the pipeline for a second, so the failure is only noted here.
    Line *self = &line;
    connect(line.player, &QMediaPlayer::errorOccurred, this, [self] {
        self->failed = true;
        self->broken = true;
    });
    connect(line.player, &QMediaPlayer::mediaStatusChanged, this,
            [self](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::InvalidMedia) {
                    self->failed = true;
                    self->broken = true;
                }
            });
}

void QtSoundPort::play(Channel channel, const QString &path)
{
    Line &l = line(channel);
    if (l.broken) {
        delete l.player;
        l.broken = false;
        setUp(l);
    } else {
        l.player->stop();
    }
    // A fresh source every time: the same name may hold a new recording, and a file that failed
    // once gets its chance again.
    l.player->setSource(QUrl());
    l.failed = !QFileInfo(path).isFile() || !looksLikeSound(path);
    if (l.failed)
        return;
    l.player->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    l.player->play();
}

void QtSoundPort::stop(Channel channel)
{
    Line &l = line(channel);
    if (!l.broken)
        l.player->stop();
}

bool QtSoundPort::isPlaying(Channel channel) const
{
    const Line &l = line(channel);
    return !l.failed && l.player->playbackState() == QMediaPlayer::PlayingState;
}
