// libsndfile writes through callbacks on a QSaveFile: it goes back to the header to fill in the
// sizes when it closes, and the temporary file is put in place only after that.
#include "wavwriter.h"

#include "savefile.h"

#include <sndfile.h>

#include <cstdio>

namespace {

QSaveFile &fileOf(void *user)
{
    return *static_cast<QSaveFile *>(user);
}

sf_count_t fileLength(void *user)
{
    return fileOf(user).size();
}

sf_count_t seekFile(sf_count_t offset, int whence, void *user)
{
    QSaveFile &file = fileOf(user);
    const qint64 base = whence == SEEK_CUR ? file.pos() : whence == SEEK_END ? file.size() : 0;
    if (base + offset < 0 || !file.seek(base + offset))
        return -1;
    return file.pos();
}

sf_count_t readNothing(void *, sf_count_t, void *)
{
    return 0;
}

sf_count_t writeFile(const void *bytes, sf_count_t count, void *user)
{
    return qMax<qint64>(0, fileOf(user).write(static_cast<const char *>(bytes), count));
}

sf_count_t tellFile(void *user)
{
    return fileOf(user).pos();
}

QString fullDiskText()
{
    return QStringLiteral("Filen kunde inte skrivas färdigt; disken kan vara full.");
}

} // namespace

bool saveWav(const QString &path, const PcmSound &sound, QString *errorString)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    SF_VIRTUAL_IO io{fileLength, seekFile, readNothing, writeFile, tellFile};
    SF_INFO info{};
    info.samplerate = sound.sampleRate;
    info.channels = sound.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *wav = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    bool written = wav != nullptr;
    if (wav) {
        const sf_count_t frames = sound.frames();
        written = sf_writef_short(wav, reinterpret_cast<const short *>(sound.samples.constData()),
                                  frames)
            == frames;
        written = sf_close(wav) == 0 && written;
    }
    if (!written) {
        if (errorString) {
            *errorString = file.error() != QFileDevice::NoError ? file.errorString()
                                                                : fullDiskText();
        }
        file.cancelWriting();
        file.commit(); // after cancelWriting() this only removes the temporary file
        return false;
    }
    return commitSaveFile(file, errorString);
}
