// Spoken Swedish made by the speech synthesiser espeak-ng, for the many words that have no
// recording of their own.
#pragma once

#include "pcmsound.h"

#include <QString>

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

// The text spoken by the Swedish voice. A text that gives no audible sound (only punctuation)
// fails, as does every text when the synthesiser is unavailable. Safe to call from any thread:
// espeak-ng is not, so the calls take turns.
Speech speakSwedish(const QString &text);
