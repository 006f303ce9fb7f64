// The three training modes and what each lets the learner change in the settings dialog.
#pragma once

#include "exercise.h"

#include <array>

enum class TrainingMode { Normal = 1, Arrange = 2, Guess = 3 };

// One flag per group of settings, in this order: attempts per word, show first letter, show
// clues, show word length, all capitals, tips allowed, word order, time pressure.
using ModeOptionMask = std::array<bool, 8>;

namespace modeoption {
enum Index {
    Attempts,
    ShowFirst,
    ShowClues,
    ShowLength,
    AllCapitals,
    AllowTips,
    WordOrder,
    TimePressure
};
}

ModeOptionMask modeOptionMaskFor(TrainingMode mode);

// Puts every setting the mask does not offer at the value the mode needs.
void forceModeSettings(ExerciseSettings &settings, const ModeOptionMask &mask);

// The settings as the learner meets them in the mode. "Gissa bokstav" shows a blank for every
// letter and its letters in capitals whatever the settings dialog left in those two settings, so
// its answers and results must say so too.
ExerciseSettings settingsAsApplied(TrainingMode mode, ExerciseSettings settings);
