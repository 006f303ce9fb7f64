/*
 * Decides which settings a mode offers and what the others become. The mask from modeOptionMaskFor
 * steers forceModeSettings, which changes only settings whose flag is off, while settingsAsApplied
 * overrides two settings in its own copy.
 */
#include "trainingmode.h"

ModeOptionMask modeOptionMaskFor(TrainingMode mode)
{
    switch (mode) {
    case TrainingMode::Normal:
        return {true, true, true, true, true, true, true, true};
    case TrainingMode::Arrange:
        return {false, false, true, false, true, false, true, true};
    case TrainingMode::Guess:
        break;
    }
    return {false, false, true, false, false, false, false, false};
}

void forceModeSettings(ExerciseSettings &settings, const ModeOptionMask &mask)
{
    using namespace modeoption;
    if (!mask[Attempts])
        settings.attemptsPerWord = 1;
    if (!mask[ShowFirst])
        settings.showFirst = false;
    if (!mask[ShowClues])
        settings.showClues = false;
    if (!mask[ShowLength])
        settings.showLength = false;
    if (!mask[AllCapitals])
        settings.allCapitals = false;
    if (!mask[AllowTips])
        settings.allowTips = false;
    if (!mask[WordOrder])
        settings.sortedDraw = false;
    if (!mask[TimePressure])
        settings.timePressure = 0;
}

ExerciseSettings settingsAsApplied(TrainingMode mode, ExerciseSettings settings)
{
    // The Guess mask has both flags off, so forceModeSettings sets these two to false; applied
    // afterwards, this turns them on again.
    if (mode == TrainingMode::Guess) {
        settings.showLength = true;
        settings.allCapitals = true;
    }
    return settings;
}
