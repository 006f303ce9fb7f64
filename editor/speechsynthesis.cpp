// espeak-ng in its synchronous mode: the samples come to a callback while espeak_ng_Synthesize()
// runs, on the caller's thread, and nothing is played. The library keeps its state in globals and
// is not thread-safe, so it is started once for the program's life and every call into it holds
// one lock.
#include "speechsynthesis.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <cstdlib>
#include <optional>

namespace {

// Slower than the synthesiser's 175 words a minute: the words are for learners, many of them
// children, who should hear every sound of the word.
constexpr int wordsPerMinute = 140;
// A word is spoken in a second or two; anything far longer is cut rather than held in memory.
constexpr int longestSeconds = 30;
// A sample above this counts as heard; the synthesiser's silence and its quietest breath do not.
constexpr int audibleLevel = 1000;
// A spoken word has at least this much audible sound.
constexpr int leastAudibleMilliseconds = 50;

QMutex synthesiserLock;

// Where the callback puts the samples of the text being spoken; only touched under the lock.
QByteArray *collecting = nullptr;
qsizetype collectingLimit = 0;

int collectSamples(short *samples, int count, espeak_EVENT *)
{
    if (!collecting || !samples || count <= 0)
        return 0;
    collecting->append(reinterpret_cast<const char *>(samples), qsizetype(count) * 2);
    return collecting->size() > collectingLimit ? 1 : 0; // 1 stops the synthesis
}

bool isAudible(const PcmSound &sound)
{
    const auto *samples = reinterpret_cast<const qint16 *>(sound.samples.constData());
    const qint64 count = sound.samples.size() / 2;
    qint64 audible = 0;
    for (qint64 i = 0; i < count; ++i) {
        if (std::abs(int(samples[i])) > audibleLevel)
            ++audible;
    }
    return audible * 1000 >= qint64(sound.sampleRate) * leastAudibleMilliseconds;
}

// Only after the synthesiser has looked for its data.
QString dataFolder()
{
    const char *folder = nullptr;
    espeak_Info(&folder);
    return folder ? QFile::decodeName(folder) : QString();
}

QString dataMissingText(const QString &folder)
{
    const QString where = folder.isEmpty()
        ? QString()
        : QStringLiteral(" i mappen %1").arg(QDir::toNativeSeparators(folder));
    return QStringLiteral("Uttal kan inte skapas: talsyntesen espeak-ng hittar inte sina "
                          "data%1.\nInstallera paketet espeak-ng-data.")
        .arg(where);
}

QString swedishVoiceMissingText()
{
    return QStringLiteral("Uttal kan inte skapas: talsyntesen espeak-ng saknar den svenska "
                          "rösten.\nInstallera paketet espeak-ng-data.");
}

class Synthesiser
{
public:
    // Starts espeak-ng with the Swedish voice and checks that the voice is heard: without its
    // dictionary the voice is found but says nothing.
    Synthesiser()
    {
        espeak_ng_InitializePath(nullptr); // its own search: ESPEAK_DATA_PATH, then the system's
        espeak_ng_ERROR_CONTEXT context = nullptr;
        const espeak_ng_STATUS started = espeak_ng_Initialize(&context);
        espeak_ng_ClearErrorContext(&context);
        if (started != ENS_OK) {
            unavailable = dataMissingText(dataFolder());
            return;
        }
        if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
            unavailable = dataMissingText(QString());
            return;
        }
        sampleRate = espeak_ng_GetSampleRate();
        espeak_SetSynthCallback(collectSamples);
        if (espeak_ng_SetVoiceByName("sv") != ENS_OK) {
            unavailable = swedishVoiceMissingText();
            return;
        }
        espeak_ng_SetParameter(espeakRATE, wordsPerMinute, 0);
        if (!isAudible(synthesise(QStringLiteral("ett"))))
            unavailable = swedishVoiceMissingText();
    }

    // Empty when the voice speaks.
    QString unavailable;

    PcmSound synthesise(const QString &text)
    {
        PcmSound sound;
        sound.sampleRate = sampleRate;
        sound.channels = 1;
        collecting = &sound.samples;
        collectingLimit = qsizetype(sampleRate) * 2 * longestSeconds;
        const QByteArray utf8 = text.toUtf8();
        const espeak_ng_STATUS spoken =
            espeak_ng_Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                 espeakCHARS_UTF8, nullptr, nullptr);
        if (spoken == ENS_OK)
            espeak_ng_Synchronize();
        collecting = nullptr;
        if (spoken != ENS_OK)
            sound.samples.clear();
        return sound;
    }

private:
    int sampleRate = 0;
};

// Only under the lock.
Synthesiser &synthesiser()
{
    static std::optional<Synthesiser> started;
    if (!started)
        started.emplace();
    return *started;
}

} // namespace

QString speechUnavailableReason()
{
    QMutexLocker locked(&synthesiserLock);
    return synthesiser().unavailable;
}

QString speechDataFolder()
{
    QMutexLocker locked(&synthesiserLock);
    synthesiser();
    return dataFolder();
}

Speech speakSwedish(const QString &text)
{
    QMutexLocker locked(&synthesiserLock);
    Synthesiser &voice = synthesiser();
    if (!voice.unavailable.isEmpty())
        return {{}, voice.unavailable};
    Speech speech{voice.synthesise(text), QString()};
    if (!isAudible(speech.sound)) {
        speech.sound = PcmSound();
        speech.failure = QStringLiteral("\"%1\" ger inget uttal som hörs.").arg(text);
    }
    return speech;
}
