// The speech language kept beside an exercise: the exercise file has no place for it, and other
// programs read that file, so a small side file of its own holds it ("djur.mvx.uttal" beside
// "djur.mvx", one line "Talspråk=de" in UTF-8). An exercise spoken in Swedish has none.
#pragma once

#include <QString>

// The side file of the exercise at exercisePath.
QString speechLanguageFilePath(const QString &exercisePath);

// The language the side file names, or Swedish when there is none or it is not one we wrote.
QString readSpeechLanguageFile(const QString &exercisePath);

// Writes the side file through a temporary file, or removes it for Swedish. The exercise is
// saved already when this runs: false (with why, in Swedish) only tells that the language was
// not kept.
bool keepSpeechLanguageFile(const QString &exercisePath, const QString &language, QString *why);
