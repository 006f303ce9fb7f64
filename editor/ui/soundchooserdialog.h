// "Lägg till ljud": the teacher browses for a word's sound, listens to it with "Testa", or records
// a new one, and the chosen file is copied into the archive's sound folder when it is not there.
#pragma once

#include "programfolders.h"
#include "mediachooserdialog.h"

class QLabel;
class RecorderDialog;
class QTimer;
class SoundPort;

class SoundChooserDialog : public MediaChooserDialog
{
    Q_OBJECT

public:
    // The recorder saves its recordings where folders says and remembers its microphone there.
    SoundChooserDialog(const ProgramFolders &folders, EditorPrompts &prompts, QWidget *parent);

    // Without a port of its own the chooser makes the program's when "Testa" is first pressed.
    void setSoundPort(SoundPort *port) { sound = port; }

    QPushButton *testButton; // "Testa" / "Stop"
    QLabel *testHint; // why a file could not be heard, or that the computer has no sound output
    QPushButton *recordButton; // "Spela in"
    RecorderDialog *recorder;

public slots:
    void testOrStop();
    // Opens the recorder; the recording saved last becomes the chosen sound, marked in the list.
    void recordNewSound();

protected:
    void done(int result) override;

private:
    void stopTesting();
    void watchTest();

    SoundPort *sound = nullptr;
    QTimer *testWatch;
    bool testing = false;
};
