// The editor's file commands: a new exercise, opening one (a DOS exercise is imported), saving
// it under its name or a new one, the question about unsaved work that comes before them, and
// bringing in the words of a word list made elsewhere.
#pragma once

#include "exercise.h"

#include <QList>
#include <QObject>
#include <QString>

struct EditorDocument;
class WordForm;

class ExerciseFileCommands : public QObject
{
    Q_OBJECT

public:
    // window is the one whose title names the exercise.
    ExerciseFileCommands(EditorDocument &document, WordForm &form, QWidget *window);

    // Asks whether to save unsaved work and saves it if so; false when the pending command is
    // to stop (the teacher cancelled, or the save was abandoned or failed).
    bool askToSaveUnsavedWork();
    // The settings and current word of a new, empty exercise.
    void newExerciseDefaults();
    // "Veltrako - " and the exercise's file, with "*" after it while the exercise holds unsaved
    // work, as desktop programs mark it.
    void showTitle();
    // The same title, its "*" brought up to date after a change or a save.
    void refreshTitle();

public slots:
    void newExercise();
    void openExercise();
    // Opens the exercise at path as if it had been chosen in the dialog (a file named when the
    // program was started); unsaved work is asked about first. A word list is offered to the
    // import instead.
    void openExerciseFile(const QString &path);
    void saveExercise();
    void saveExerciseAs();
    // Adds the words of a spreadsheet's or another program's word list to the exercise, or
    // puts them in place of its words, as one change that "Ångra" takes back.
    void importWordList();

signals:
    // No exercise is open any more: there is nothing to save or print.
    void exerciseEmptied();
    // An exercise was read: it can be saved and its settings edited.
    void exerciseOpened();
    // Words came in from a word list: the exercise has words to save, print and search.
    void wordsImported();

private:
    bool saveTo(const QString &path);
    // What the save dialog proposes: the exercise's own name, or for a new exercise its first
    // word.
    QString saveNameToPropose() const;
    // The store's records with the current record as the boxes hold it: what saving writes,
    // also when the store could not take the latest change.
    QList<WordRecord> recordsAsShown() const;
    // *refusal is set to why a file that was read is refused (empty when it could not be read).
    void loadExercise(const QString &path);
    bool readChosenFile(const QString &path, QString *refusal);
    void importWordListFrom(const QString &path);

    EditorDocument &document;
    WordForm &form;
    QWidget *window;
    bool skipExistingCheck = false;
    QString wordListFolder; // where the last word list came from
    QString titleFile; // the file the title names
};
