// What the editor keeps beside its working store while it runs: the exercise's file name and its
// settings, introduction and font included. The store holds only the word records, so after a
// session that was killed (a crash, a power cut) this is what brings back the rest of the
// exercise, and a save of the recovered words goes to the same file with the same settings.
#pragma once

#include "exercise.h"
#include "filesnapshot.h"
#include "speechlanguages.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct ExerciseOutline
{
    QString fileName; // the exercise's file, or "NAMNLÖS.MVX"
    QString proposedSaveName; // what the save dialog proposes
    ExerciseSettings settings;
    // The file as it was when opened or last saved: a recovered session still notices that
    // someone else saved it meanwhile.
    FileSnapshot diskState;
    // The language spoken words are made in (espeak-ng's code).
    QString speechLanguage = defaultSpeechLanguage;
    bool operator==(const ExerciseOutline &) const = default;
};

class ExerciseMemo
{
public:
    // The memo lies in workDir (which ends with a separator).
    explicit ExerciseMemo(const QString &workDir);

    QString path() const { return memoPath; }

    // Writes the outline, unless it is the one last written. When it cannot be written (a full
    // disk) the older memo is removed, so that a recovery never pairs the words with settings
    // they have left behind; false then.
    bool keep(const ExerciseOutline &outline);
    // The outline a killed session left; nothing when there is none or it cannot be read whole.
    std::optional<ExerciseOutline> recall() const;
    // Close-down.
    void removeFile();

    // The memo's text and back (UTF-8 JSON, so that any file name and any text survive).
    static QByteArray encode(const ExerciseOutline &outline);
    static std::optional<ExerciseOutline> decode(const QByteArray &bytes);

private:
    QString memoPath;
    std::optional<QByteArray> lastWritten;
};
