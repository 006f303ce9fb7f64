// "Spela in": the teacher records a sound with a microphone, listens to it and saves it as a WAV
// file. Created once and reused; every showing starts afresh, and the name of the recording
// saved last stays readable for the sound chooser that opened it.
#pragma once

#include "programfolders.h"
#include "recordingclock.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class Prompts;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class SoundRecorder;

class RecorderDialog : public QDialog
{
    Q_OBJECT

public:
    // The save dialog: the chosen path, "" when cancelled.
    using SaveFileChooser =
        std::function<QString(const QString &folder, const QString &proposedName)>;

    // folders gives the sound archive and the settings file that remembers the microphone;
    // prompts shows the Swedish error messages.
    RecorderDialog(const ProgramFolders &folders, Prompts &prompts, QWidget *parent = nullptr);
    ~RecorderDialog() override;

    // The file the last recording was saved to; "" when none was ever saved.
    QString savedFile() const { return lastSavedFile; }

    // A real file dialog "Spara Ljud" unless a test puts its own.
    SaveFileChooser chooseSaveFile;

    QComboBox *deviceBox;
    QProgressBar *timeGauge;
    QLabel *timeLabel;
    QProgressBar *levelMeter;
    QPushButton *recordButton;
    QPushButton *stopButton;
    QPushButton *listenButton;
    QPushButton *saveButton;
    QPushButton *cancelButton;
    QPushButton *helpButton;
    SoundRecorder *recorder;

public slots:
    // Esc and "Avbryt" close with the OK result: the chooser then looks for a saved recording.
    void reject() override;

signals:
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void reset();
    void fillDeviceList();
    void rememberChosenDevice();
    void startRecording();
    void stopRecording();
    void onTick();
    void onRecorderFailed(const QString &reason);
    void listen();
    void saveRecording();
    void showRecordingButtons(bool recording);
    QString saveFolder() const;

    ProgramFolders folders;
    Prompts &prompts;
    RecordingClock clock;
    QTimer clockTimer;
    QString recdir; // folder of the recording saved last; "" before the first
    QString lastSavedFile;
};
