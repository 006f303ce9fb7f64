// What the editor window and its parts work on together: the folders, the working store, the
// exercise's settings and file, and the word being edited. One of it lives in the window; the
// parts hold a reference, so that no part keeps a copy that could fall behind.
#pragma once

#include "editorprompts.h"
#include "exercise.h"
#include "exercisememo.h"
#include "exercisesave.h"
#include "programfiles.h"
#include "programfolders.h"
#include "unsavedwork.h"
#include "wordstore.h"

#include <QDir>

struct EditorDocument
{
    // Message boxes in the program, a script of answers in the tests.
    EditorPrompts *prompts = nullptr;
    ProgramFolders folders;
    WordStore store{QString()};
    // The file name and settings beside the store, for a recovery after a killed session.
    ExerciseMemo memo{QString()};
    ExerciseSettings settings;
    // The language spoken words are made in; beside the exercise file, not in it.
    QString speechLanguage = defaultSpeechLanguage;
    WordRecord currentRecord; // the current record as last loaded or written
    PresenceFlags flags;
    SaveOptions saveOptions;
    QString fileName = unnamedExercise;
    QString proposedSaveName;
    // The exercise file as opened or last saved, to notice a save by someone else since.
    FileSnapshot savedFile;
    // Store index of the word being edited; one past the listed words is the new-word position.
    int currentIndex = 0;
    int wordCount = 0; // listed words that are not empty
    UnsavedWork changed;
    // The window has closed, also in the middle of a dialog: its files are gone, nothing may be
    // written and no part may go on after a wait.
    bool closedDown = false;

    // Brings the memo up to date; called wherever the file name or a setting changes. A memo
    // that cannot be written is not told: the store's own failure is, and a recovery then says
    // that only the words come back.
    void keepOutline()
    {
        memo.keep({fileName, proposedSaveName, settings, savedFile, speechLanguage});
    }

    void reportStoreFailure() const
    {
        prompts->error(
            QStringLiteral("Arbetsfilen %1 kan inte skrivas i mappen\r%2\r"
                           "Ändringen gjordes inte; det du skrivit finns kvar i rutorna.\r"
                           "Frigör plats på disken och försök igen, eller spara övningen.")
                .arg(editorStoreFileName, QDir::toNativeSeparators(folders.workDir)));
    }
};
