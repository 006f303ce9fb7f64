// The decoder chosen by the file's first bytes: MIDI has a header of its own, everything else is
// left to libsndfile, which knows the sampled formats by their headers.
#include "sounddecoder.h"

#include "mididecoder.h"
#include "regularfile.h"
#include "sampleddecoder.h"

#include <QFile>

std::unique_ptr<SoundDecoder> SoundDecoder::open(const QString &path)
{
    QFile file(path);
    if (!openRegularFileForReading(file))
        return nullptr;
    if (MidiDecoder::looksLikeMidi(file.read(4)))
        return MidiDecoder::open(path);
    return SampledDecoder::open(path);
}

QString SoundDecoder::midiSoundFont()
{
    return FluidSynthLibrary::load() ? MidiDecoder::soundFont() : QString();
}
