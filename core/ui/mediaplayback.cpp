// A media player used for one sound only, and let go only when its pipeline is not being built.
#include "mediaplayback.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

MediaPlayback::MediaPlayback(const QString &path, QObject *parent)
    : QObject(parent)
{
    output = new QAudioOutput(this);
    player = new QMediaPlayer(this);
    player->setAudioOutput(output);
    // The decoder's verdict arrives a moment after play(). Stopping the player from inside its
    // own report stalls the pipeline, so the report only ends the sound here.
    connect(player, &QMediaPlayer::errorOccurred, this, &MediaPlayback::fail);
    connect(player, &QMediaPlayer::mediaStatusChanged, this, &MediaPlayback::onStatusChanged);
    player->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    // play() is left until the stream is connected to the output (onStatusChanged): asked for
    // while a streaming thread still connects it, it deadlocks as well.
}

MediaPlayback::~MediaPlayback()
{
    // The player goes before its output, so that it is never left pointing at a dead output.
    delete player;
}

bool MediaPlayback::opening() const
{
    const QMediaPlayer::MediaStatus status = player->mediaStatus();
    return status == QMediaPlayer::LoadingMedia || status == QMediaPlayer::NoMedia;
}

void MediaPlayback::discard()
{
    playing = false;
    discarded = true;
    output->setMuted(true);
    if (parent() && QCoreApplication::instance()) {
        // Its owner may go before opening is over.
        setParent(QCoreApplication::instance());
    }
    if (!opening())
        deleteLater();
}

void MediaPlayback::onStatusChanged()
{
    switch (player->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
        // From the event loop, not from inside the player's own report.
        QMetaObject::invokeMethod(this, &MediaPlayback::startPlaying, Qt::QueuedConnection);
        break;
    case QMediaPlayer::EndOfMedia:
        end();
        break;
    case QMediaPlayer::InvalidMedia:
        fail();
        break;
    default:
        break;
    }
    if (discarded && !opening())
        deleteLater(); // from the event loop, not from inside the player's own report
}

void MediaPlayback::startPlaying()
{
    if (playing && player->playbackState() == QMediaPlayer::StoppedState)
        player->play();
}

void MediaPlayback::end()
{
    if (!playing)
        return;
    playing = false;
    emit ended();
}

void MediaPlayback::fail()
{
    if (playing)
        decoderFailed = true;
    end();
}
