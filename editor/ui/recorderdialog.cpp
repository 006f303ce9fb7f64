/*
 * Records a sound from a chosen microphone, plays it back and writes it to a WAV file. Each
 * opening goes through reset, which drops the former recording and lists the microphones anew;
 * after that startRecording, stopRecording, listen and saveRecording drive the SoundRecorder,
 * which keeps the recording. A timer advances the RecordingClock, and onTick shows it and ends the
 * recording at the limit. Whether a session is open is told by "Stop" being shown as well as by
 * the recorder, since the two differ once the limit is reached. Cancelling also gives the Accepted
 * result, so a caller has to look at savedFile.
 */
#include "recorderdialog.h"

#include "filemask.h"
#include "helpwindow.h"
#include "pace.h"
#include "programfiles.h"
#include "prompts.h"
#include "savefiledialog.h"
#include "soundrecorder.h"
#include "wavwriter.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMediaDevices>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int helpTopic = 30;
// The client area the recorder has always had; the microphone row and the level meter only
// make it taller.
constexpr int clientWidth = 442;

QString chooseRecordingFile(QWidget *parent, const QString &folder, const QString &proposedName)
{
    return askSaveFileName(parent,
                           {.title = QStringLiteral("Spara Ljud"),
                            .folder = folder,
                            .proposedName = proposedName,
                            .nameFilters = {fileDialogNameFilter(QStringLiteral("Wave-filer"),
                                                                 QStringLiteral("*.wav"))},
                            .defaultSuffix = QStringLiteral("wav")})
        .path;
}

// A bar without text on a sunken panel.
QProgressBar *barGauge(const QString &colour, int height, QWidget *parent, QLayout *into)
{
    // The sunken edge belongs to the panel, because the stylesheet below takes the bar's own
    // border away.
    auto *panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    auto *bar = new QProgressBar(panel);
    // Both gauges run from 0 to 100; QProgressBar ignores a value outside its range and goes on
    // showing the old one.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedHeight(height);
    bar->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: palette(base); }"
                                      "QProgressBar::chunk { background: %1; }")
                           .arg(colour));
    panelLayout->addWidget(bar);
    into->addWidget(panel);
    return bar;
}

} // namespace

// folders is copied, but prompts is kept as a reference, so the Prompts object must outlive the
// dialog.
RecorderDialog::RecorderDialog(const ProgramFolders &folders, Prompts &prompts, QWidget *parent)
    : QDialog(parent)
    , chooseSaveFile([this](const QString &folder, const QString &proposedName) {
        return chooseRecordingFile(this, folder, proposedName);
    })
    , recorder(new SoundRecorder(this))
    , folders(folders)
    , prompts(prompts)
{
    auto *layout = new QVBoxLayout(this);

    auto *grid = new QGridLayout;
    auto *deviceLabel = new QLabel(QStringLiteral("Mikrofon:"), this);
    deviceBox = new QComboBox(this);
    deviceBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    deviceBox->setMinimumContentsLength(20);
    deviceLabel->setBuddy(deviceBox);
    grid->addWidget(deviceLabel, 0, 0);
    grid->addWidget(deviceBox, 0, 1, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("Tid:"), this), 1, 0);
    auto *timeRow = new QHBoxLayout;
    timeGauge = barGauge(QStringLiteral("#d01010"), 18, this, timeRow);
    grid->addLayout(timeRow, 1, 1);
    timeLabel = new QLabel(RecordingClock::timeText(0), this);
    // Room for the time at maxTicks from the start, so that the gauge beside it does not shrink as
    // the digits grow.
    timeLabel->setMinimumWidth(timeLabel->fontMetrics().horizontalAdvance(
                                   RecordingClock::timeText(RecordingClock::maxTicks))
                               + 8);
    timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(timeLabel, 1, 2);

    auto *levelLabel = new QLabel(QStringLiteral("Nivå:"), this);
    levelLabel->setToolTip(QStringLiteral("Hur starkt mikrofonen hör just nu"));
    grid->addWidget(levelLabel, 2, 0);
    auto *levelRow = new QHBoxLayout;
    levelMeter = barGauge(QStringLiteral("#20a020"), 8, this, levelRow);
    grid->addLayout(levelRow, 2, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4); // six buttons in the recorder's width
    recordButton = new QPushButton(QStringLiteral("Spela in"), this);
    stopButton = new QPushButton(QStringLiteral("Stop"), this);
    // One place for both: only one is ever visible, and the row must not move when they swap.
    const int recordWidth = qMax(recordButton->sizeHint().width(), stopButton->sizeHint().width());
    recordButton->setFixedWidth(recordWidth);
    stopButton->setFixedWidth(recordWidth);
    listenButton = new QPushButton(QStringLiteral("Lyssna"), this);
    saveButton = new QPushButton(QStringLiteral("Spara ljud..."), this);
    cancelButton = new QPushButton(QStringLiteral("Avbryt"), this);
    helpButton = new QPushButton(QStringLiteral("Hjälp"), this);
    buttons->addWidget(recordButton);
    buttons->addWidget(stopButton);
    buttons->addWidget(listenButton);
    buttons->addWidget(saveButton);
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);
    layout->addLayout(buttons);

    setTabOrder(deviceBox, recordButton);
    setTabOrder(recordButton, stopButton);
    setTabOrder(stopButton, listenButton);
    setTabOrder(listenButton, saveButton);
    setTabOrder(saveButton, cancelButton);
    setTabOrder(cancelButton, helpButton);

    // activated comes from the user's own choice and not from setCurrentIndex, so filling the list
    // never overwrites the remembered microphone.
    connect(deviceBox, &QComboBox::activated, this, &RecorderDialog::rememberChosenDevice);
    connect(recordButton, &QPushButton::clicked, this, &RecorderDialog::startRecording);
    connect(stopButton, &QPushButton::clicked, this, &RecorderDialog::stopRecording);
    connect(listenButton, &QPushButton::clicked, this, &RecorderDialog::listen);
    connect(saveButton, &QPushButton::clicked, this, &RecorderDialog::saveRecording);
    connect(cancelButton, &QPushButton::clicked, this, &RecorderDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { emit helpRequested(helpTopic); });
    pressHelpButtonOnF1(helpButton);
    // The peak is a fraction of full strength: 0.37 shows as 37.
    connect(recorder, &SoundRecorder::levelChanged, this,
            [this](double peak) { levelMeter->setValue(qRound(peak * 100)); });
    connect(recorder, &SoundRecorder::failed, this, &RecorderDialog::onRecorderFailed);
    connect(&clockTimer, &QTimer::timeout, this, &RecorderDialog::onTick);

    setWindowTitle(QStringLiteral("Spela in"));
    // Gives a title bar without a close button; Esc and "Avbryt" both end in reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // Hides "Stop" before the size is measured: a layout leaves hidden widgets out, so the row
    // counts one of the two buttons and not both.
    showRecordingButtons(false);
    ensurePolished();
    const QSize fitting = layout->sizeHint();
    // Never narrower than clientWidth: a layout that needs 400 gives 442, one that needs 480 gives
    // 480.
    setFixedSize(qMax(clientWidth, fitting.width()), fitting.height());
}

// Stops the sound while this class's members still exist; the recorder is a child and is deleted
// later, by the base class destructors.
RecorderDialog::~RecorderDialog()
{
    recorder->stopAll();
}

// Virtual in QDialog, which calls it for Esc, so the key and the button end alike. lastSavedFile
// is not touched: after a cancelled opening savedFile still names the file from an earlier one.
void RecorderDialog::reject()
{
    done(QDialog::Accepted);
}

// A spontaneous event comes from the window system, as when a minimized window is restored. It
// must not reach reset, which would discard a recording that is not saved yet.
void RecorderDialog::showEvent(QShowEvent *event)
{
    if (event->spontaneous()) {
        QDialog::showEvent(event);
        return;
    }
    reset();
    QDialog::showEvent(event);
    // Only a visible window takes the focus; every opening starts on "Spela in".
    recordButton->setFocus();
}

// The same distinction as in showEvent: a hide by the window system lets a running recording go
// on.
void RecorderDialog::hideEvent(QHideEvent *event)
{
    // The microphone and the output are free again as soon as the recorder is gone.
    if (!event->spontaneous()) {
        clockTimer.stop();
        recorder->stopAll();
    }
    QDialog::hideEvent(event);
}

// Keeps recdir and lastSavedFile, because the next save question starts from them.
void RecorderDialog::reset()
{
    clockTimer.stop();
    recorder->stopAll();
    recorder->clear();
    clock.reset();
    timeGauge->setValue(0);
    timeLabel->setText(clock.timeText());
    levelMeter->setValue(0);
    showRecordingButtons(false);
    fillDeviceList();
}

// Each entry shows a microphone's description and carries its id as data, which startRecording and
// rememberChosenDevice read back. An entry's index is the count just before it is added: with the
// default input as the second of three and no remembered match, standard becomes 1 and that row is
// selected.
void RecorderDialog::fillDeviceList()
{
    deviceBox->clear();
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    const QString remembered = readRecordingDevice(folders);
    const QByteArray defaultId = QMediaDevices::defaultAudioInput().id();
    int chosen = -1;
    int standard = 0;
    for (const QAudioDevice &input : inputs) {
        const QString id = QString::fromUtf8(input.id());
        if (id == remembered)
            chosen = deviceBox->count();
        if (input.id() == defaultId)
            standard = deviceBox->count();
        deviceBox->addItem(input.description(), id);
    }
    // This entry has no data, so its id reads as empty and rememberChosenDevice does not write it.
    // standard is still 0 here and selects it.
    if (inputs.isEmpty())
        deviceBox->addItem(QStringLiteral("Ingen mikrofon hittades"));
    // A remembered microphone that is gone gives way to the system's default input.
    deviceBox->setCurrentIndex(chosen >= 0 ? chosen : standard);
    deviceBox->setEnabled(!inputs.isEmpty());
}

void RecorderDialog::rememberChosenDevice()
{
    const QString id = deviceBox->currentData().toString();
    if (!id.isEmpty())
        writeRecordingDevice(folders, id);
}

// Asks for the inputs again, as one may have been plugged in or pulled out since the list was
// filled. The device is the one with the selected id, else the system's default, else the first
// input.
void RecorderDialog::startRecording()
{
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    if (inputs.isEmpty()) {
        prompts.warn(QStringLiteral("Datorn har ingen mikrofon att spela in från."));
        return;
    }
    const QString id = deviceBox->currentData().toString();
    QAudioDevice device = QMediaDevices::defaultAudioInput();
    for (const QAudioDevice &input : inputs) {
        if (QString::fromUtf8(input.id()) == id)
            device = input;
    }
    if (device.isNull())
        device = inputs.first();

    QString reason;
    // The clock and the buttons change only once the recorder has started; after a failure "Spela
    // in" is still shown and can be pressed again.
    if (!recorder->start(device, &reason)) {
        prompts.error(QStringLiteral("Inspelningen kunde inte startas.\n") + reason);
        return;
    }
    clock.reset();
    timeGauge->setValue(0);
    timeLabel->setText(clock.timeText());
    clockTimer.start(pace::interval(RecordingClock::tickMilliseconds));
    showRecordingButtons(true);
}

// Reaching the limit stops the recorder but leaves "Stop" visible and the timer running, so listen
// and saveRecording cannot go by isRecording alone.
void RecorderDialog::onTick()
{
    // At the limit the recording ends, but the clock stays on the full gauge until "Stop".
    if (clock.tick()) {
        recorder->stop();
        levelMeter->setValue(0);
    }
    timeGauge->setValue(clock.gaugeValue());
    timeLabel->setText(clock.timeText());
}

// Ends a session whatever state it is in: running, already halted at the limit, or broken off by a
// failure.
void RecorderDialog::stopRecording()
{
    recorder->stop();
    clockTimer.stop();
    levelMeter->setValue(0);
    showRecordingButtons(false);
}

// The dialog is back to "Spela in" before the message appears.
void RecorderDialog::onRecorderFailed(const QString &reason)
{
    stopRecording();
    prompts.error(QStringLiteral("Inspelningen avbröts.\n") + reason);
}

void RecorderDialog::listen()
{
    // The second test catches a recording that ended at the limit. isHidden looks at the button's
    // own state, so it does not depend on the dialog being visible.
    if (recorder->isRecording() || !stopButton->isHidden())
        stopRecording();
    clockTimer.stop();
    // Asked after the stop above, so a recording ended by this very click is looked for too.
    if (!recorder->hasRecording()) {
        QApplication::beep();
        return;
    }
    QString reason;
    if (!recorder->play(&reason))
        prompts.error(reason);
}

// Closes the dialog when the sound is written, and also when the file question is cancelled. With
// nothing recorded, or after a failed write, it stays open.
void RecorderDialog::saveRecording()
{
    if (recorder->isRecording() || !stopButton->isHidden())
        stopRecording();
    recorder->stopPlaying();
    if (!recorder->hasRecording()) {
        prompts.inform(
            QStringLiteral("Det finns ingen inspelning att spara. Spela in ljudet först."));
        return;
    }
    // After a save to "D:/ljud/katt.wav" the next question starts in "D:/ljud" with the name
    // "katt.wav"; before the first save the proposed name is empty.
    const QString path = chooseSaveFile(saveFolder(), QFileInfo(lastSavedFile).fileName());
    if (path.isEmpty()) {
        accept();
        return;
    }
    QString reason;
    // One arg call fills both places in the message, so a "%2" inside the path stays as text and
    // is not replaced by the reason.
    if (!saveWav(path, recorder->recording(), &reason)) {
        // The recording is still here: the teacher can choose another place.
        prompts.error(QStringLiteral("Ljudet kunde inte sparas som %1.\n%2")
                          .arg(QDir::toNativeSeparators(path), reason));
        return;
    }
    // Reached only after a successful write, so savedFile never names a file that failed.
    lastSavedFile = path;
    recdir = QFileInfo(path).absolutePath();
    accept();
}

QString RecorderDialog::saveFolder() const
{
    // Joined without a separator, so archiveDir has to end in one: "D:/arkiv/" gives
    // "D:/arkiv/Ljud".
    return recdir.isEmpty() ? folders.archiveDir + QStringLiteral("Ljud") : recdir;
}

void RecorderDialog::showRecordingButtons(bool recording)
{
    // Read before the buttons change, because hiding a focused widget takes the focus from it.
    // Handing it over lets the same key start and stop a recording, while focus elsewhere in the
    // dialog is left alone.
    const bool hadFocus = recordButton->hasFocus() || stopButton->hasFocus();
    recordButton->setVisible(!recording);
    stopButton->setVisible(recording);
    if (hadFocus)
        (recording ? stopButton : recordButton)->setFocus();
}
