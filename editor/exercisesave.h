// Saving the working store as an exercise file, with the sounds and pictures placed in the
// archive or beside the exercise. Nothing is deleted and no exercise file is replaced until every
// medium has been copied, so a failed save leaves the old exercise, the media and the store whole.
#pragma once

#include "editorprompts.h"
#include "exercise.h"
#include "filesnapshot.h"
#include "speechlanguages.h"
#include "wordstore.h"

#include <QList>
#include <QString>

inline const QString unnamedExercise = QStringLiteral("NAMNLÖS.MVX");

struct SaveRequest
{
    QString filnamn; // the path to save under
    bool skipExistingCheck = false;
    QList<WordRecord> records; // the store, full media paths
    PresenceFlags flags;
    QString archiveDir; // ends with a separator
    int wordCount = 0;
    // The exercise file as the editor opened or last saved it: a save over that file asks
    // first when someone else has written it since.
    FileSnapshot known;
    // The language spoken words are made in, kept in a file beside the exercise.
    QString speechLanguage = defaultSpeechLanguage;
};

struct SaveResult
{
    bool written = false;
    QString fileName; // the name actually used, also when the save did not get that far
    // The records as written, with their placed media; records with nothing in them are left out.
    QList<WordRecord> storeRecords;
    bool reachedWriting = false; // past the dialogs: the title shows fileName
    QString speechLanguage; // as the settings dialog left it
};

// Whether some existing sound (picture) lies outside the archive's "Ljud" ("Bilder").
struct MediaOutside
{
    bool sounds = false;
    bool pictures = false;
};
MediaOutside mediaOutsideArchive(const QList<WordRecord> &records, const QString &archiveDir);

// The whole save: the existing-file question, the media placement and settings dialogs, the
// copies, the file and the messages. settings and options are updated by their dialogs.
SaveResult saveExerciseWithDialogs(const SaveRequest &request, ExerciseSettings &settings, SaveOptions &options,
                 EditorPrompts &prompts);
