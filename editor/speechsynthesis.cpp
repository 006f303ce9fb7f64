// espeak-ng in its synchronous mode: the samples come to a callback while espeak_ng_Synthesize()
// runs, on the caller's thread, and nothing is played. The library keeps its state in globals and
// is not thread-safe, so it is started once for the program's life and every call into it holds
// one lock.
#include "speechsynthesis.h"

#include "speechlanguages.h"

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

QString voiceMissingText(const QString &language)
{
    return QStringLiteral("Uttal kan inte skapas: talsyntesen espeak-ng har ingen röst för %1.\n"
                          "Välj ett annat språk för uttal i övningens inställningar.")
        .arg(swedishLanguageName(language));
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
        if (!useVoice(QStringLiteral("sv"))) {
            unavailable = swedishVoiceMissingText();
            return;
        }
        if (!isAudible(synthesise(QStringLiteral("ett"))))
            unavailable = swedishVoiceMissingText();
    }

    // Empty when the Swedish voice speaks; without it no voice is trusted.
    QString unavailable;

    // Makes the voice of language the one that speaks; false when none is installed.
    bool useVoice(const QString &language)
    {
        if (language == currentLanguage)
            return true;
        const QByteArray identifier = voiceFor(language);
        if (identifier.isEmpty() || espeak_ng_SetVoiceByName(identifier.constData()) != ENS_OK)
            return false;
        espeak_ng_SetParameter(espeakRATE, wordsPerMinute, 0);
        currentLanguage = language;
        return true;
    }

    // The language of each voice, as the first of its list names it.
    QStringList voiceLanguages() const
    {
        QStringList languages;
        for (const espeak_VOICE *voice : voices())
            languages << QString::fromLatin1(voice->languages + 1).toLower();
        return languages;
    }

    // The first language of the voice that speaks language best: its own voice, or the voice
    // that lists it with the highest priority ("en" is spoken by the voice of "en-gb").
    QString bestVoiceLanguage(const QString &language) const
    {
        const espeak_VOICE *best = bestVoice(language);
        return best ? QString::fromLatin1(best->languages + 1).toLower() : QString();
    }

    // Only after useVoice().
    QString readAs(const QString &text) const
    {
        const QByteArray utf8 = text.toUtf8();
        QStringList clauses;
        const void *next = utf8.constData();
        while (next) {
            const char *phonemes = espeak_TextToPhonemes(&next, espeakCHARS_UTF8, 0);
            if (phonemes && *phonemes)
                clauses << QString::fromUtf8(phonemes).trimmed();
        }
        return clauses.join(u' ');
    }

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
    // The installed voices; MBROLA voices need a program of their own, which is not installed
    // with these, and are left out.
    static QList<const espeak_VOICE *> voices()
    {
        QList<const espeak_VOICE *> found;
        for (const espeak_VOICE **voice = espeak_ListVoices(nullptr); voice && *voice; ++voice) {
            const char *identifier = (*voice)->identifier;
            if ((*voice)->languages && (*voice)->languages[0] && identifier
                && qstrncmp(identifier, "mb/", 3) != 0)
                found << *voice;
        }
        return found;
    }

    // A voice's list of languages is a priority byte and a name, again and again, ended by a
    // zero priority; a lower number is a better match. A voice's own language comes first.
    static const espeak_VOICE *bestVoice(const QString &language)
    {
        const QByteArray code = language.toLatin1();
        const espeak_VOICE *best = nullptr;
        int bestPriority = 0;
        for (const espeak_VOICE *voice : voices()) {
            const char *entry = voice->languages;
            if (qstricmp(entry + 1, code.constData()) == 0)
                return voice;
            for (; *entry; entry += qstrlen(entry + 1) + 2) {
                const int priority = static_cast<unsigned char>(*entry);
                if (qstricmp(entry + 1, code.constData()) == 0
                    && (!best || priority < bestPriority)) {
                    best = voice;
                    bestPriority = priority;
                }
            }
        }
        return best;
    }

    static QByteArray voiceFor(const QString &language)
    {
        const espeak_VOICE *voice = bestVoice(language);
        return voice ? QByteArray(voice->identifier) : QByteArray();
    }

    int sampleRate = 0;
    QString currentLanguage;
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

QString speechUnavailableReason(const QString &language)
{
    QMutexLocker locked(&synthesiserLock);
    Synthesiser &voice = synthesiser();
    if (!voice.unavailable.isEmpty())
        return voice.unavailable;
    return voice.useVoice(language) ? QString() : voiceMissingText(language);
}

QStringList installedVoiceLanguages()
{
    QMutexLocker locked(&synthesiserLock);
    Synthesiser &voice = synthesiser();
    return voice.unavailable.isEmpty() ? voice.voiceLanguages() : QStringList();
}

QString voiceLanguageFor(const QString &language)
{
    QMutexLocker locked(&synthesiserLock);
    Synthesiser &voice = synthesiser();
    return voice.unavailable.isEmpty() ? voice.bestVoiceLanguage(language) : QString();
}

QString phonemesOf(const QString &text, const QString &language)
{
    QMutexLocker locked(&synthesiserLock);
    Synthesiser &voice = synthesiser();
    if (!voice.unavailable.isEmpty() || !voice.useVoice(language))
        return {};
    return voice.readAs(text);
}

Speech speak(const QString &text, const QString &language)
{
    QMutexLocker locked(&synthesiserLock);
    Synthesiser &voice = synthesiser();
    if (!voice.unavailable.isEmpty())
        return {{}, voice.unavailable};
    if (!voice.useVoice(language))
        return {{}, voiceMissingText(language)};
    Speech speech{voice.synthesise(text), QString()};
    if (!isAudible(speech.sound)) {
        speech.sound = PcmSound();
        speech.failure = QStringLiteral("\"%1\" ger inget uttal som hörs.").arg(text);
    }
    return speech;
}
