// Starting a run, presenting one word after another, and ending the run.
#include "boardwidgets.h"
#include "cluefit.h"
#include "filehelpers.h"
#include "introductiondialog.h"
#include "pace.h"
#include "runsettingsdialog.h"
#include "showntext.h"
#include "svgpicture.h"
#include "textcase.h"
#include "tmirvform.h"
#include "wordinfodialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// Brings a run from the choice of file to its first word, presents each following word and clears
// everything away at the end. runovn opens the file, checks it, confirms the settings and calls
// visauppgift, which reads a word through initovn and getordet before it sets up board, clue,
// sound, picture and time meter. Endings go through killovn, which raises run.generation so that
// an action still waiting in the old run stops. Dialogs can outlast the window, so closing() is
// asked after them before any widget is used.
const QString unsavedQuestionStart = QStringLiteral("Övningen är inte färdig. Vill du ändå ");
const QString untitledCaption = QStringLiteral("Mirvalden - NAMNLÖS.MVX");

} // namespace

void TMirvform::Hmtavning1Click()
{
    if (endRunAfterAsking(QStringLiteral("starta en ny övning?")))
        runovn(true);
}

void TMirvform::Startaomvning1Click()
{
    // Passing false keeps run.exercisePath, but the file is read again, so its own settings come
    // back before the learner confirms them.
    if (endRunAfterAsking(QStringLiteral("starta om övningen?")))
        runovn(false);
}

// A run in progress ends only when the learner agrees; false when it goes on.
bool TMirvform::endRunAfterAsking(const QString &questionEnd)
{
    // No attempt row means no run in progress, so there is nothing to ask about.
    if (run.attemptRow() <= 0)
        return true;
    // A window closed while the question was open counts as a no.
    if (!prompts.confirm(unsavedQuestionStart + questionEnd) || closing())
        return false;
    // Ends the old run before the caller starts another, so an action still waiting in it finds
    // the generation changed.
    killovn();
    return true;
}

void TMirvform::Avslutavning1Click()
{
    if (prompts.confirm(unsavedQuestionStart + QStringLiteral("avsluta övningen?")) && !closing())
        killovn();
}

void TMirvform::startButtonClick(TrainingMode mode)
{
    QAction *item = mode == TrainingMode::Arrange ? Ordnabokstverna1
        : mode == TrainingMode::Guess             ? Hnging1
                                                  : Vanligtrning1;
    // The item is checked before the run is started, because runovn looks at the checked item.
    item->setChecked(true);
    Hmtavning1Click();
}

void TMirvform::runovn(bool selfil)
{
    // Only normal training goes further; the other modes get a message and leave the current state
    // untouched.
    if (trainingMode() != TrainingMode::Normal) {
        const QAction *mode = Ordnabokstverna1->isChecked() ? Ordnabokstverna1 : Hnging1;
        later(QStringLiteral("Träningsmodellen \"") + mode->text() + QStringLiteral("\""));
        return;
    }
    for (QToolButton *button : startButtons)
        button->hide();
    // Must be cleared before the first word: visauppgift returns at once and drawclue shows no
    // clue while it is set.
    run.runEnded = false;
    if (selfil) {
        // Starts in the folder used last, or in the exercise folder when that one no longer
        // exists.
        const QString start =
            QFileInfo(globvar.opendir).isDir() ? globvar.opendir : globvar.exerciseFolder();
        const QString chosen = services.chooseExercise(this, start);
        if (closing())
            return;
        if (chosen.isEmpty()) {
            Timer1->stop();
            // The start buttons were hidden above; killovn brings them and the welcome view back.
            killovn();
            setWindowTitle(QStringLiteral("Mirvalden"));
            return;
        }
        run.exercisePath = chosen;
        globvar.opendir = QFileInfo(chosen).absolutePath();
    }
    run.elapsedSeconds = 0;
    timelabel->setText(QStringLiteral("00:00"));

    Welcome->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool filok = OppnaWinOvn();
    // The normal cursor returns before any message is shown, whether or not the file could be
    // read.
    QApplication::restoreOverrideCursor();
    if (!filok) {
        QApplication::beep();
        prompts.inform(QStringLiteral("Kan inte öppna filen"));
        if (!closing())
            setWindowTitle(untitledCaption);
        return;
    }
    if (refuseUnplayableExercise())
        return;

    run.modeOptionMask = modeOptionMaskFor(trainingMode());
    const bool confirmed = runSettingsDialog->confirmSettings(
        run.settings, run.modeOptionMask, QFileInfo(run.exercisePath).fileName());
    if (closing())
        return;
    if (!confirmed) {
        // Also undoes what OppnaWinOvn did to the menus, such as the disabled choice of training
        // mode.
        killovn();
        return;
    }

    setfonts();
    Startaomvning1->setEnabled(true);
    Avslutavning1->setEnabled(true);
    Introduktionstext1->setEnabled(!run.settings.intro.isEmpty());
    Vljbokstav1->setEnabled(trainingMode() != TrainingMode::Arrange);
    // Extra information is on at the start of each run, even if the learner turned it off in the
    // one before.
    setShowExtraInfo(true);
    if (!run.settings.intro.isEmpty()) {
        introductionDialog->showIntro(run.settings.intro, faceFor(u'I'));
        if (closing())
            return;
    }
    // Sizes the clue box once from a known place, so the first real clue fits from there.
    run.currentRecord.clue = QStringLiteral("Denna ledtråd är menad att vara lång så att den på "
                                            "ett korrekt sätt klarar av att initera ledtrådsrutan");
    drawclue(false);
    visauppgift();
    if (run.runEnded || closing())
        return; // the first word could not be read

    Gauge1->setProgress(0);
    Gauge2->setProgress(0);
    f_label->setText(QStringLiteral("0"));
    r_label->setText(QStringLiteral("0"));
    k_label->setText(QString::number(run.settings.wordsPerExercise) + QStringLiteral(" ord kvar"));
    Label1->setText(QStringLiteral("<= Mål ") + QString::number(run.settings.goalPercent)
                    + QLatin1Char('%'));
    Panel2->show();
    if (trainingMode() == TrainingMode::Normal) {
        spelplan->show();
        spelplan->setFocus();
    }
    setWindowTitle(QStringLiteral("Mirvalden - ") + QFileInfo(run.exercisePath).fileName());
    FormResize();
    // Zeroed again just before the clock starts, so that the time spent in the dialogs does not
    // count.
    run.elapsedSeconds = 0;
    Timer1->start();
}

bool TMirvform::OppnaWinOvn()
{
    run.exercise = readPlayerExerciseFile(run.exercisePath, globvar.basefont);
    // A copy, so when retraining lowers wordsPerExercise the settings in run.exercise stay as they
    // were read.
    run.settings = run.exercise.settings;
    run.retraining = false;
    run.draw.reset(std::min(run.exercise.fileWordCount, maxExerciseRecords));
    // Word numbers start at 1, so bit 0 goes unused: twenty words need 21 bits, and word 20 sets
    // the last one.
    run.missedMark = QBitArray(run.exercise.fileWordCount + 1);
    Button2->hide();
    Visatips1->setEnabled(false);
    // Matches no word's ordinal, so the first tip of the run is counted.
    run.lastTipWord = -1;
    Trningsmodell->setEnabled(false);
    run.rightCount = run.wrongCount = run.tipsUsed = 0;
    setWindowTitle(QStringLiteral("Mirvalden - ") + QFileInfo(run.exercisePath).fileName());
    return run.exercise.filok;
}

// An exercise without a word, or with more words than a run can keep track of, cannot be
// practised: the learner is told so and the player goes back to its start screen.
bool TMirvform::refuseUnplayableExercise()
{
    QString reason;
    // An exercise of exactly maxExerciseRecords words is accepted; one more is refused.
    if (run.exercise.fileWordCount < 1)
        reason = QStringLiteral("Övningen innehåller inga ord att öva på.");
    else if (run.exercise.fileWordCount > maxExerciseRecords)
        reason = QStringLiteral("Övningen har fler än %1 ord och kan inte övas.")
                     .arg(maxExerciseRecords);
    if (reason.isEmpty())
        return false;
    prompts.inform(reason);
    if (!closing()) {
        killovn();
        setWindowTitle(untitledCaption);
    }
    // True also when the window closed during the message, so runovn stops either way.
    return true;
}

// Used for the first word, for each following one and for retraining. The time meter starts last,
// so reading the word and finding its media do not take from the learner's time.
void TMirvform::visauppgift()
{
    if (run.runEnded)
        return;
    if (!initovn()) {
        endRunWithoutTheWord();
        return;
    }
    showBoard();
    drawclue(true);

    const QString soundPath = findWordMedium(run.currentRecord.soundFile, MediaKind::Sound);
    const QString picturePath = findWordMedium(run.currentRecord.pictureFile, MediaKind::Picture);
    // From here the record holds the path that was found, or an empty string when there is no such
    // file, in place of the stored name.
    run.currentRecord.soundFile = soundPath;
    run.currentRecord.pictureFile = picturePath;
    if (!soundPath.isEmpty()) {
        // Word sounds use channel 1 and feedback cues channel 2, so a cue does not need the word's
        // channel.
        spela(soundPath, 1);
        SpeedButton1->hide();
        SpeedButton2->show();
        SpeedButton2->setEnabled(true);
    } else {
        SpeedButton1->hide();
        SpeedButton2->hide();
    }
    showWordPicture(picturePath);
    initmeter();
}

// Beside the exercise first, then in the archive's sound or picture folder.
QString TMirvform::findWordMedium(const QString &storedName, MediaKind kind) const
{
    // Any folder in the stored name is dropped: "Djur/katt.wav" is looked for as "katt.wav".
    const QString name = QFileInfo(storedName).fileName();
    if (name.isEmpty())
        return {};
    const QString besideExercise = findMediaFile(QFileInfo(run.exercisePath).absolutePath(), name);
    if (!besideExercise.isEmpty())
        return besideExercise;
    // The folder name is appended directly, so arkivdir has to end with a separator.
    return findMediaFile(
        globvar.arkivdir
            + (kind == MediaKind::Sound ? QStringLiteral("Ljud") : QStringLiteral("Bilder")),
        name);
}

void TMirvform::showWordPicture(const QString &path)
{
    QImage picture;
    if (!path.isEmpty()) {
        QImageReader reader(path);
        // Applies the orientation stored in the image, so that a photo taken sideways is shown
        // upright.
        reader.setAutoTransform(true);
        picture = reader.read();
    }
    // A picture that cannot be decoded is shown as if there were none.
    const bool shown = !picture.isNull();
    if (shown)
        bild2->setPixmap(QPixmap::fromImage(picture));
    else
        bild2->clear();
    bild2->setVisible(shown);
    Image1->setVisible(!shown);
}

// The exercise file was deleted, changed or its stick pulled since the run started. The word
// cannot be asked fairly, so it is not counted; the run ends like one ended from the menu, which
// logs no result either.
void TMirvform::endRunWithoutTheWord()
{
    // Comes before the message, so the start screen is already back behind it; runovn notices
    // through runEnded that its first word failed.
    killovn();
    QApplication::beep();
    prompts.warn(QStringLiteral("Ordet kunde inte läsas från övningsfilen. Övningen avslutas."));
}

bool TMirvform::initovn()
{
    // Set before the word is read; if that fails, visauppgift ends the run and killovn clears it
    // again.
    run.running = true;
    if (!getordet())
        return false;
    const bool normal = trainingMode() == TrainingMode::Normal;
    const QString firstRow =
        run.settings.showFirst && normal ? run.currentRecord.word.left(1) : QString();
    // Keeps the width getordet has just chosen. With showFirst and the word "katt", the first row
    // already holds "k" and 2 is passed as the start instead of 1.
    run.board.startWord(run.board.boardCols(), run.settings.attemptsPerWord,
                        run.settings.showFirst ? 2 : 1, firstRow);
    Button1->setVisible(trainingMode() != TrainingMode::Guess);
    // An action of an ended run may have left them disabled.
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    return true;
}

bool TMirvform::getordet()
{
    run.waitingForContinue = false;
    run.drawnNumber = run.draw.next(run.settings.sortedDraw, random);
    // Each word is read from the file when its turn comes, so this can fail in the middle of a
    // run.
    const std::optional<WordRecord> record =
        fetchRecordFromFile(run.exercisePath, run.exercise, run.drawnNumber);
    if (!record)
        return false;
    run.currentRecord = *record;
    // A reference: the trimming and capitals below change the record itself, which is what the
    // attempt is judged against.
    QString &word = run.currentRecord.word;
    // Spaces at the end would otherwise count as letters to be typed and widen the board.
    while (word.endsWith(QLatin1Char(' ')))
        word.chop(1);
    // With the length hidden, each word gets the same width: a longest word of 9 letters gives 10
    // cells, so the board does not reveal the length. The clamp below keeps at least one cell.
    const int cols = run.settings.showLength ? int(word.size()) : run.exercise.longestWord + 1;
    run.board.startWord(std::clamp(cols, 1, maxBoardCols), run.settings.attemptsPerWord, 1,
                        QString());
    FormResize();
    if (run.settings.allCapitals)
        word = upperSameLength(word);
    return true;
}

void TMirvform::showBoard()
{
    run.board.ritaplan();
    PaintBox1->show();
    PaintBox1->update();
}

void TMirvform::killovn()
{
    // The timers stop first, so that none of them acts on a run being taken down.
    MediaTimer->stop();
    StressTimer->stop();
    Timer1->stop();
    run.runEnded = true;
    // This is what makes interrupted() true for an action still waiting in the ended run.
    ++run.generation;
    run.board.setEnded(true);
    Meterpanel->hide();
    Avslutavning1->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(PaintBox1), static_cast<QWidget *>(SpeedButton1),
                       static_cast<QWidget *>(SpeedButton2), static_cast<QWidget *>(cluePanel),
                       static_cast<QWidget *>(Panel2), static_cast<QWidget *>(Panel4),
                       static_cast<QWidget *>(Panel5)})
        w->hide();
    // A retraining pass hides these two labels, so they are brought back here.
    Label1->show();
    timelabel->show();
    Trningsmodell->setEnabled(true);
    run.running = false;
    run.elapsedSeconds = 0;
    // Stops a word sound that is playing; a feedback cue plays to its end.
    spela(globvar.arkivdir + QStringLiteral("ljuinit.bin"), 1);
    spela(globvar.arkivdir + QStringLiteral("ljuinit.bin"), 2);
    spelplan->hide();
    // Lets a pending wait in endOfWord finish; the changed generation then keeps it from going on
    // to another word.
    run.waitingForContinue = false;
    for (QToolButton *button : startButtons)
        button->show();
    // Assumes that mode values start at 1 and follow the order of the start buttons.
    startButtons[static_cast<int>(trainingMode()) - 1]->setFocus();
    Welcome->show();
    FormResize();
}

void TMirvform::drawclue(bool visaclue)
{
    // Hidden while text, font and size change; it comes back only if there is a clue to show and
    // visaclue is true.
    cluePanel->hide();
    const QString &clue = run.currentRecord.clue;
    clueBox->setPlainText(shownText(clue, clueShownLimit));
    clueBox->setAlignment(Qt::AlignHCenter);
    if (run.settings.showClues && !clue.isEmpty() && !run.runEnded) {
        QFont measuring(faceFor(u'L'));
        ClueMeasure measure;
        // The lambdas hold measuring by reference and change its size on each call, so they are
        // valid only within this block, where fitClue uses them.
        measure.textWidth = [&measuring](const QString &text, int size) {
            measuring.setPointSize(size);
            return QFontMetrics(measuring).horizontalAdvance(text);
        };
        measure.lineHeight = [&measuring](int size) {
            measuring.setPointSize(size);
            // The sample has a capital, a descender and dots above a capital, so it spans the full
            // height of a line.
            return QFontMetrics(measuring).size(Qt::TextSingleLine, QStringLiteral("HjÖ")).height();
        };
        // Leaves 50 pixels free when sound is on and the word has one.
        const int soundRoom =
            playerOptions.sound && !run.currentRecord.soundFile.isEmpty() ? 50 : 0;
        // Settles the text, the point size and the panel's left edge, width and height; its top
        // stays where it is.
        const ClueFit fit =
            fitClue(clue, client->width(), client->height(), cluePanel->y(), soundRoom, measure);
        QFont clueFont = clueBox->font();
        clueFont.setFamily(faceFor(u'L'));
        clueFont.setPointSize(fit.pointSize);
        clueBox->setFont(clueFont);
        clueBox->setPlainText(fit.text);
        clueBox->setAlignment(Qt::AlignHCenter);
        cluePanel->setGeometry(fit.left, cluePanel->y(), fit.width, fit.height);
        if (visaclue)
            cluePanel->show();
    }
    FormResize();
}
