// The player's main window: the start screen, the board of normal training with its clue,
// answer and progress panels, the menus, the sound channels and the run of an exercise.
// The rules live in the player library; this window calls them, waits and draws.
#pragma once

#include "globvar.h"
#include "helpwindow.h"
#include "messageboxprompts.h"
#include "playerlayout.h"
#include "programfiles.h"
#include "programfont.h"
#include "runstate.h"
#include "soundport.h"

#include <QMainWindow>
#include <QPixmap>
#include <QRandomGenerator>

#include <array>
#include <functional>
#include <memory>

class AnswerStrip;
class BoardPaintBox;
class MeterBar;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolButton;
class SvgPicture;
class RunSettingsDialog;
class IntroductionDialog;
class WordInfoDialog;
class ResultsDialog;
class VerticalGauge;

// What the window uses from outside, so that tests can answer and listen instead of a user.
struct PlayerServices
{
    Prompts *prompts = nullptr; // message boxes when not given
    SoundPort *sound = nullptr; // the real sound channels when not given
    // Asks for the exercise to open, starting in a folder; "" when cancelled.
    std::function<QString(QWidget *parent, const QString &folder)> chooseExercise;
    quint32 randomSeed = 0; // 0: seeded from the clock
    QString executableDir; // where the program lies; the running program's folder when not given
};

class TMirvform : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMirvform(PlayerServices services = {}, QWidget *parent = nullptr);
    ~TMirvform() override;

    const Globvar &folders() const { return globvar; }
    HelpWindow *help() const { return helpWindow; }
    const PlayerOptions &options() const { return playerOptions; }
    const RunState &runState() const { return run; }
    const PlayerLayout &layoutNow() const { return layout; }
    TrainingMode trainingMode() const;

    // Menu commands and controls, named as the user sees them in the program's help.
    QAction *Hmtavning1, *Startaomvning1, *Avslutavning1, *Avsluta1;
    QMenu *Trningsmodell;
    QAction *Vanligtrning1, *Ordnabokstverna1, *Hnging1;
    QAction *Ljud1, *Animationer1, *Visaextrainformation1, *Visatips1, *Introduktionstext1,
        *Vljbokstav1, *Visaresultat1, *Hjlp1, *Om1;

    QWidget *client;
    SvgPicture *Welcome;
    std::array<QToolButton *, 3> startButtons; // BitBtn1, BitBtn2, BitBtn3
    QWidget *Meterpanel;
    MeterBar *Stressmeter;
    QFrame *cluePanel;
    QTextEdit *clueBox;
    QFrame *Panel2; // lower panel
    VerticalGauge *Gauge1, *Gauge2;
    QLabel *f_label, *r_label, *Label1, *k_label, *timelabel;
    QFrame *Panel3; // picture frame
    SvgPicture *Image1;
    QLabel *bild2;
    QPushButton *Button1, *Button2, *Button3; // "Testa ordet", "Tips", "Fortsätt"
    QWidget *Panel5;
    QFrame *Panel4;
    AnswerStrip *PaintBox2;
    BoardPaintBox *PaintBox1;
    QPlainTextEdit *spelplan;
    QToolButton *SpeedButton1, *SpeedButton2;
    QTimer *splashtimer, *Timer1, *StressTimer, *MediaTimer;
    RunSettingsDialog *runSettingsDialog;
    IntroductionDialog *introductionDialog;
    WordInfoDialog *wordInfoDialog;
    ResultsDialog *resultsDialog;

    // Lays the window out for its present size (also run after every handled key).
    void FormResize();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Creation and start-up.
    void createMenus();
    void createStartScreen();
    void createRunControls();
    void createTimers();
    void splashtimerTimer();
    void copyFeedbackSounds();
    void checkSoundsAndPictures();

    // Starting, presenting and ending.
    void Hmtavning1Click();
    void Startaomvning1Click();
    void Avslutavning1Click();
    bool endRunAfterAsking(const QString &questionEnd);
    void startButtonClick(TrainingMode mode);
    void runovn(bool selfil);
    bool OppnaWinOvn();
    bool refuseUnplayableExercise();
    void visauppgift();
    // False when the drawn word cannot be read from the exercise file.
    bool initovn();
    bool getordet();
    void endRunWithoutTheWord();
    void killovn();
    QString findWordMedium(const QString &storedName, MediaKind kind) const;
    void showWordPicture(const QString &path);

    // Answering and judging.
    bool FormKeyDown(QKeyEvent *event);
    void FormKeyPress(QChar key);
    void processaction(QChar key);
    void normalTrainingAction(QChar key);
    void judgeAttempt();
    bool testaordet();
    bool facit();
    void endOfWord();
    void endOfPass();
    void startRetraining();
    bool updateGauges();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void PaintBox1MouseDown(int col, int row);
    void moveFocusOffTheClue();
    void Visaresultat1Click();
    void drawclue(bool visaclue);

    // Time.
    void initmeter();
    void StressTimerTimer();
    void Timer1Timer();

    // Sound.
    void spela(const QString &fnamn, int player);
    void MediaTimerTimer();
    void SpeedButton1Click();
    void SpeedButton2Click();

    void setfonts();
    QString faceFor(QChar place) const;
    void showHelp();
    void later(const QString &what);
    void setShowExtraInfo(bool on);
    void showBoard();
    bool closing() const;
    bool interrupted() const;

    PlayerServices services;
    std::unique_ptr<MessageBoxPrompts> ownPrompts;
    std::unique_ptr<SoundPort> ownSound;
    Prompts &prompts;
    SoundPort &sound;
    QRandomGenerator random;
    Globvar globvar;
    PlayerOptions playerOptions;
    ProgramFont programFont;
    HelpWindow *helpWindow = nullptr;
    bool closedDown = false;
    bool firstStartUp = true;

    RunState run;
    int actionGeneration = 0; // the run the key action under way belongs to
    PlayerLayout layout;
    std::array<std::array<QPixmap, 3>, 3> startPictures; // Bb1A .. Bb3C: by mode, then size
};
