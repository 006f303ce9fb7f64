// Spoken words made by the speech synthesiser espeak-ng, for the many words that have no
// recording of their own: in Swedish, or in the language an exercise of foreign words is set to.
#pragma once

#include "pcmsound.h"

#include <QString>
#include <QStringList>

struct Speech
{
    PcmSound sound; // mono, at the synthesiser's own rate
    QString failure; // why there is no speech, in Swedish; empty when there is

    bool ok() const { return failure.isEmpty(); }
};

// Why no speech can be made on this computer, in Swedish: the synthesiser's data or its Swedish
// voice is missing. Empty when speech can be made. The synthesiser starts on the first call of
// this or speakSwedish() and stays for the program's life.
QString speechUnavailableReason();

// The folder the synthesiser reads its voices from, or where it looked for them in vain.
QString speechDataFolder();

// Why no speech can be made in language (espeak-ng's code: "sv", "de", "en-us"), in Swedish:
// the synthesiser is unavailable, or it has no voice for the language. Empty when it can.
QString speechUnavailableReason(const QString &language);

// The language of each installed voice of espeak-ng, in lower case ("sv", "en-gb", "en-us");
// empty when the synthesiser is unavailable.
QStringList installedVoiceLanguages();

// Of those, the one whose voice speaks language best ("en" gives "en-gb"); empty when no voice
// speaks it.
QString voiceLanguageFor(const QString &language);

// The text spoken by the voice of language. A text that gives no audible sound (only
// punctuation) fails, as does every text when the synthesiser or the voice is unavailable. Safe
// to call from any thread: espeak-ng is not, so the calls take turns.
Speech speak(const QString &text, const QString &language);

// How the voice of language reads text, in espeak-ng's phoneme letters ("zwei" is "tsv'aI" in
// German and "sv'e:i:" in Swedish); empty when the voice is unavailable. The sound itself varies
// a little from call to call, the reading does not.
QString phonemesOf(const QString &text, const QString &language);

inline Speech speakSwedish(const QString &text)
{
    return speak(text, QStringLiteral("sv"));
}
