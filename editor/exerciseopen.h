// Opening exercises in the editor: exercise files (*.mvx) with their media looked up beside the
// exercise and then in the archive, and the DOS-era exercises (*.mvd) in code page 850.
#pragma once

#include "exercise.h"
#include "exercisefile.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

// Whether a path names a DOS exercise: its extension (at most three characters after the last
// ".") is "MVD" in any letter case.
bool isDosExercise(const QString &path);

// The media look-up of an opened exercise: beside the exercise first, then in the archive's
// "Ljud" or "Bilder"; a medium found in neither is dropped.
MediaLookup editorMediaLookup(const QString &exercisePath, const QString &archiveDir);

// DOS bytes to text by the conversion table. *unconvertible is set when a byte the table does
// not convert was met (it stays in the text as the Windows-1252 character of that code).
QString dosToWindowsText(QByteArrayView bytes, bool *unconvertible = nullptr);

struct DosImport
{
    bool read = false;
    ExerciseSettings settings;
    QList<WordRecord> records;
    bool unconvertible = false; // the information box must be shown
    // When the file was read but refused, why, in Swedish for the teacher; empty when it could
    // not be read at all.
    QString reason;
};

// startSettings are the new-exercise settings the DOS file cannot carry.
DosImport importDosExercise(QIODevice &in, const ExerciseSettings &startSettings);
DosImport importDosExercise(const QString &path, const ExerciseSettings &startSettings);
