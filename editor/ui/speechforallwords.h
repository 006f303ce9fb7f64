// "Skapa uttal för alla ord utan ljud": every word of the exercise that has no sound gets one
// spoken by the speech synthesiser, with a progress dialog that can stop the run.
#pragma once

#include <QObject>

struct EditorDocument;
class QProgressDialog;
class QWidget;
class WordForm;
class WordMediaRows;

class SpeechForAllWords : public QObject
{
    Q_OBJECT

public:
    // The progress dialog opens over window.
    SpeechForAllWords(EditorDocument &document, WordForm &form, WordMediaRows &media,
                      QWidget *window);

    // While a run goes on, its progress dialog; nullptr otherwise.
    QProgressDialog *progressDialog() const { return progress; }

public slots:
    // Words done before the teacher stops the run keep their new sounds; the rest stay without.
    // What the run gave is unsaved work in the working store, undone whole by "Ångra".
    void run();

signals:
    // After each word, while the progress dialog shows it.
    void wordDone(int done, int total);

private:
    EditorDocument &document;
    WordForm &form;
    WordMediaRows &media;
    QWidget *window;
    QProgressDialog *progress = nullptr;
};
