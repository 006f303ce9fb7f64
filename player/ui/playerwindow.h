// The player's main window: the start screen, the menus, the clue, the word's sound and picture,
// the gauges, the clock and time pressure, and the run of an exercise with its end-of-word flow.
// The board and keys of the chosen training mode sit behind TrainingModeView; the rules live in
// the player library. This window calls them, waits and draws.
#pragma once

#include "programfolders.h"
#include "helpwindow.h"
#include "learnerhistory.h"
#include "memorymodel.h"
#include "messageboxprompts.h"
#include "playerlayout.h"
#include "printout.h"
#include "programfiles.h"
#include "programfont.h"
#include "runstate.h"
#include "soundport.h"
#include "trainingmodeview.h"

#include <QMainWindow>
#include <QPixmap>
#include <QRandomGenerator>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class AboutBox;
class AnswerStrip;
class HistoryRecorder;
class CharacterPickerDialog;
class MeterBar;
class ArrangeTrainingView;
class GuessTrainingView;
class NormalTrainingView;
class QAction;
class ProgressPanel;
class SoundOutputWatch;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolButton;
class StartScreen;
class SvgPicture;
class RunSettingsDialog;
class IntroductionDialog;
class WordInfoDialog;
class ResultsDialog;
class PrintNameDialog;
class LearnerDialog;
class VerticalGauge;

// What the window uses from outside, so that tests can answer and listen instead of a user.
struct PlayerServices
{
    Prompts *prompts = nullptr; // message boxes when not given
    SoundPort *sound = nullptr; // the real sound channels when not given
    // Asks for the exercise to open, starting in a folder; "" when cancelled.
    std::function<QString(QWidget *parent, const QString &folder)> chooseExercise;
    // An exercise named when the program was started (a double-click on an exercise file): the
    // title and the start screen name it, and the first mode the learner starts opens it without
    // asking.
    QString firstExercise;
    quint32 randomSeed = 0; // 0: seeded from the clock
    QString executableDir; // where the program lies; the running program's folder when not given
    // The learner's history database; the account's own (LearnerHistory::defaultPath()) when
    // not given.
    QString historyPath;
    // Where printouts go; the default printer, or a PDF when the system has none, if not given.
    std::optional<Printout::Destination> printDestination;
    // Whether start-up shows the start-up box (unless the settings file switches it off). The
    // program turns it on; tests leave it off unless they test the box.
    bool showStartUpBox = false;
};

class PlayerWindow : public QMainWindow, private TrainingHost
{
    Q_OBJECT

public:
    explicit PlayerWindow(PlayerServices services = {}, QWidget *parent = nullptr);
    ~PlayerWindow() override;

    const ProgramFolders &folders() const { return programFolders; }
    HelpWindow *help() const { return helpWindow; }
    const PlayerOptions &options() const { return playerOptions; }
    const RunState &runState() const { return run; }
    // The attempt being answered, or -1 when no word is on the board.
    int attemptRow() const;
    const PlayerLayout &layoutNow() const { return layout; }
    TrainingMode trainingMode() const;

    QAction *openExerciseAction, *restartExerciseAction, *endExerciseAction, *learnerAction,
        *quitAction;
    QMenu *trainingModeMenu;
    QAction *normalTrainingItem, *arrangeLettersItem, *guessLetterItem;
    QAction *soundAction, *animationsAction, *showExtraInfoAction, *showTipAction,
        *dueWordsFirstAction, *introductionAction, *characterPickerAction, *showResultsAction,
        *helpAction, *aboutAction;
    // "Min utveckling...": the learner's progress, from the learner's history.
    QAction *progressAction;

    QWidget *client;
    StartScreen *startScreen;
    QWidget *meterPanel;
    MeterBar *timePressureMeter;
    QFrame *cluePanel;
    QTextEdit *clueBox;
    ProgressPanel *progressPanel;
    QPushButton *continueButton;
    QWidget *continuePanel;
    QFrame *answerFrame;
    AnswerStrip *answerStrip;
    NormalTrainingView *normalTraining;
    ArrangeTrainingView *arrangeTraining;
    GuessTrainingView *guessTraining;
    // Takes the keys while a word is on the board; the window filters them before it does.
    QPlainTextEdit *keyboardSink;
    QToolButton *playSoundButton, *stopSoundButton;
    // Above the board: that no sound can be played, shown while sound is on and the computer
    // has no sound output.
    QLabel *soundOutputNotice;
    QTimer *startUpTimer, *clockTimer, *timePressureTimer, *soundWatchTimer, *autoJudgeTimer,
        *handoverTimer;
    RunSettingsDialog *runSettingsDialog;
    IntroductionDialog *introductionDialog;
    WordInfoDialog *wordInfoDialog;
    ResultsDialog *resultsDialog;
    PrintNameDialog *printNameDialog;
    LearnerDialog *learnerDialog;
    AboutBox *aboutBox;

    // Made when first asked for, which keeps its 3,200 cells out of the start-up.
    CharacterPickerDialog *characterPicker();

    // Lays the window out for its present size (also run after every handled key).
    void layOutWindow();

signals:
    // A pass has ended with every word it asked judged: the first pass of a run or a retraining
    // pass. The learner's history keeps it.
    void passFinished(const RunRecord &record);

public slots:
    // An exercise opened on the desktop while the player runs: the window comes to the front,
    // and the exercise waits on the start screen for a mode to be chosen. A run going on ends
    // first if the learner agrees; while a dialog is open, the exercise waits for it to close.
    void offerHandedExercise(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Creation and start-up.
    void createMenus();
    void createRunControls();
    void createTimers();
    void finishStartUp();
    void copyFeedbackSounds();
    void checkSoundsAndPictures();

    // Starting, presenting and ending.
    void openExercise();
    void restartExercise();
    void endExercise();
    bool endRunAfterAsking(const QString &questionEnd);
    void startInMode(TrainingMode mode);
    // A new run, of a file the learner chooses or of the same file again.
    void startRun(bool chooseFile);
    bool readExercise();
    bool refuseUnplayableExercise();
    void takeHandedExercise();
    // The title and the start screen name the exercise the first mode chosen opens.
    void showWaitingExercise();
    void presentNextWord();
    // False when the drawn word cannot be read from the exercise file.
    bool prepareNextWord();
    bool fetchNextWord();
    void endRunWithoutTheWord();
    void endRun();
    QString findWordMedium(const QString &storedName, MediaKind kind) const;
    bool wordMediumIsNoFile(const QString &storedName, const QString &found, MediaKind kind) const;

    // Answering and judging.
    TrainingModeView &trainingView() const;
    bool handleMoveKey(QKeyEvent *event);
    void handleCharacter(QChar key);
    bool handleInputMethod(QEvent *event);
    void keepKeyForLater(QChar key);
    void handleKeptKeys();
    // "Välj bokstav": the picked character goes to the board as if it had been typed.
    void pickCharacter();
    void handleAnswerKey(QChar key);
    void applyAnswerKey(QChar key);
    void judgeAttempt();
    bool countAndShowAnswer();
    void endOfWord();
    void endOfPass();
    void startRetraining();
    bool updateGauges();
    void testWord();
    void judgeForTheLearner();
    void showTip();
    void showWordInfo(const QString &caption, const QString &text);
    void continueAfterAnswer();
    void moveFocusOffTheClue();
    void showResults();
    void showClue(bool visible);

    // The learner's history.
    // What the word just judged came to; its extra information is about to be shown or not.
    void keepOutcomeOfWord(bool showsExtraInfo);
    RunRecord recordOfPass() const;
    // Hands the pass to the history, and tells the learner once a session when the history
    // cannot be kept. False when the window closed or the run ended meanwhile.
    bool keepPassInHistory();
    void openHistory();
    void noteHistoryTrouble(const QString &message);
    // With "Repetera ord som behöver övas" on, the run asks first the words the learner's memory
    // needs most, then the new ones, then the rest.
    void orderWordsByMemory();
    // "Vem övar?": the name holds from the next run on, and on printouts.
    void askWhoPractises();
    void setLearnerName(const QString &name);

    // "Min utveckling" and the run of the words it offers to practise.
    void showProgress();
    // Starts the run of the words once the dialogs and the flow that opened the progress window
    // have closed.
    void startWaitingWordsRun();
    // A normal run over the exercise file in the current training mode that asks those of its
    // words it still holds, each once; the learner is told when the file or the words are gone.
    void startRunOfWords(const QString &path, const QStringList &words);
    // In the run starting, draws only the records chosen for it.
    void drawOnlyChosenRecords();

    // Time.
    void startTimePressure();
    void timePressureTick();
    void clockTick();

    // Sound.
    // Plays a file on a channel; a missing file, or sound turned off, stops the word's sound.
    void playSound(const QString &path, SoundPort::Channel channel);
    void playCue(const QString &name) override;
    bool pause(int ms) override;
    void judgeSoon() override;
    // Sets the speaker back when the word's sound has ended, and tells when it could not play.
    void watchWordSound();
    // The line under the picture on what of the current word cannot be played or shown.
    void showWordMediaTrouble();
    void playWordSound();
    void stopWordSound();
    // Sound is on and nothing can be heard: the computer has no sound output.
    bool soundOutputMissing() const;
    // Shows or hides the notice, and watches for an output while it shows.
    void updateSoundOutputNotice();
    void placeSoundOutputNotice();

    void applyExerciseFonts();
    QString faceFor(QChar place) const;
    void showHelp();
    void showAbout();
    void setShowExtraInfo(bool on);
    bool closing() const;
    bool interrupted() const;

    PlayerServices services;
    std::unique_ptr<MessageBoxPrompts> ownPrompts;
    std::unique_ptr<SoundPort> ownSound;
    Prompts &prompts;
    SoundPort &sound;
    QRandomGenerator random;
    ProgramFolders programFolders;
    PlayerOptions playerOptions;
    ProgramFont programFont;
    HelpWindow *helpWindow = nullptr;
    CharacterPickerDialog *characterPickerDialog = nullptr;
    bool closedDown = false;
    bool firstStartUp = true;
    SoundOutputWatch *outputWatch;
    // What of the current word's sound and picture cannot be played or shown, told once a word.
    bool wordPictureUnshowable = false;
    bool wordSoundUnplayable = false;

    // The exercise the next mode chosen opens without asking (one named at start, or handed
    // over), and one handed over that waits for a dialog to close; "" when none.
    QString waitingExercise;
    QString handedExercise;
    // The words "Öva på de här orden" asked for, waiting to be practised, and the record numbers
    // of the run of them that is starting; empty when none.
    QString waitingWordsExercise;
    QStringList waitingWords;
    QList<int> chosenRecords;
    RunState run;
    // The learner's history: read here on the window's thread, written by the recorder on its
    // own. A history that cannot be kept is told once, at the end of a pass.
    std::unique_ptr<LearnerHistory> history;
    HistoryRecorder *historyRecorder = nullptr;
    MemoryModel memoryModel;
    QString historyTrouble;
    bool historyTroubleTold = false;
    int presentedWords = 0; // every word put on the board, over all runs
    // Keys typed while a guess waited, for the word presented as keptKeysWord.
    QString keptKeys;
    int keptKeysWord = 0;
    int actionGeneration = 0; // the run the key action under way belongs to
    PlayerLayout layout;
};
