// libsndfile writes through callbacks on a QSaveFile: it goes back to the header to fill in the
// sizes when it closes, and the temporary file is put in place only after that.
#include "wavwriter.h"

#include "deviceio.h"
#include "fileerrortext.h"
#include "savefile.h"

#include <sndfile.h>

namespace {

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
            *errorString = plainFileError(file.errorString());
        return false;
    }
    SF_VIRTUAL_IO io = deviceIo();
    SF_INFO info{};
    info.samplerate = sound.sampleRate;
    info.channels = sound.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *wav = sf_open_virtual(&io, SFM_WRITE, &info, static_cast<QIODevice *>(&file));
    bool written = wav != nullptr;
    if (wav) {
        const sf_count_t frames = sound.frames();
        written =
            sf_writef_short(wav, reinterpret_cast<const short *>(sound.samples.constData()), frames)
            == frames;
        written = sf_close(wav) == 0 && written;
    }
    if (!written) {
        if (errorString) {
            *errorString = file.error() != QFileDevice::NoError ? plainFileError(file.errorString())
                                                                : fullDiskText();
        }
        file.cancelWriting();
        file.commit(); // after cancelWriting() this only removes the temporary file
        return false;
    }
    return commitSaveFile(file, errorString);
}
