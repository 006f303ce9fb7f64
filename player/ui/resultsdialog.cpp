/*
 * Shows the runs of a result log one at a time, in a dialog whose parts are placed by hand.
 * showLog reads the lines, starts at the last one and waits until the dialog is closed; page steps
 * between runs, and showRun turns one line into labels, gauges and a word list. Runs are numbered
 * from 1, while lines is indexed from 0. The missed words are not read from the log:
 * rememberMissedWords stores them by run number, and it must be called before the run is shown for
 * them to appear.
 */
#include "resultsdialog.h"

#include "arithmetic.h"
#include "helpwindow.h"
#include "verticalgauge.h"

#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The width in pixels that the exercise line may take, the same as that of the panel below it.
constexpr int pathWidth = 478;
// The missed words take a band of their own under the panel, and a long list scrolls in it, so
// the dialog keeps one size that fits a small screen.
constexpr int missedWordsTop = 305;
// The list begins 19 pixels below its caption, at 324, and ends at 416, which leaves 12 pixels
// above the buttons.
constexpr int missedWordsListHeight = 92;
constexpr int buttonTop = 428;
// "Min utveckling" on a row of its own under the others, which keep their places.
constexpr int progressButtonTop = buttonTop + 31;

// No layout manages these labels, so each is sized to its text here. The parent owns the label.
QLabel *label(QWidget *parent, int x, int y, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

void setText(QLabel *l, const QString &text)
{
    // A longer text would be cut off at the old width if the label were not resized. Its top left
    // corner stays where it is.
    l->setText(text);
    l->adjustSize();
}

} // namespace

// help must not be null and must outlive the dialog, since the help button calls it directly.
ResultsDialog::ResultsDialog(HelpWindow *help, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Resultat"));
    // The last row of buttons starts at 428 + 31 = 459, so the dialog is 498 high and has 14
    // pixels free below it.
    setFixedSize(508, progressButtonTop + 39);
    // The size is set in pixels because every position here is in pixels too; a size in points
    // would change with the screen's resolution and no longer fit them.
    QFont systemFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    systemFont.setPixelSize(13);
    setFont(systemFont);

    exerciseLabel = label(this, 16, 8, QStringLiteral("Övning: "));
    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(16, 32, 478, 265);

    const QStringList captions = {QStringLiteral("Träningsmodell:"),
                                  QStringLiteral("Antal ord gjorda:"),
                                  QStringLiteral("Antal försök per ord:"),
                                  QStringLiteral("Mål i procent:"),
                                  QStringLiteral("Första bokstaven:"),
                                  QStringLiteral("Ledtrådar:"),
                                  QStringLiteral("Ordets längd:"),
                                  QStringLiteral("Alla tecken stora:"),
                                  QStringLiteral("Tips använt:"),
                                  QStringLiteral("Orden dragna:"),
                                  QStringLiteral("Tidspress:"),
                                  QStringLiteral("Tid för att genomföra övningen:")};
    // captions, valueX and values belong together by index: the caption of a row, where its value
    // starts, and the member that receives the label. A new row needs an entry at the same place
    // in all three.
    const int valueX[] = {131, 131, 155, 113, 141, 91, 112, 136, 106, 117, 94, 227};
    QLabel **values[] = {&modeValue,        &wordsValue, &attemptsValue,     &goalValue,
                         &firstLetterValue, &cluesValue, &wordLengthValue,   &capitalsValue,
                         &tipsValue,        &orderValue, &timePressureValue, &timeValue};
    QFont valueFont = font();
    valueFont.setBold(true);
    QPalette navy = palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    for (int i = 0; i < captions.size(); ++i) {
        // Rows are 21 pixels apart, so the twelfth starts at 8 + 21 * 11 = 239, still inside the
        // panel's height of 265.
        const int y = 8 + 21 * i;
        label(panel, 16, y, captions[i]);
        *values[i] = label(panel, valueX[i], y);
        (*values[i])->setFont(valueFont);
        (*values[i])->setPalette(navy);
    }

    wrongGauge = new VerticalGauge(Qt::red, panel);
    wrongGauge->setGeometry(285, 16, 40, 200);
    rightGauge = new VerticalGauge(QColor(0, 128, 0), panel);
    rightGauge->setGeometry(335, 16, 40, 200);
    wrongCountLabel = label(panel, 285, 224);
    QPalette red = palette();
    red.setColor(QPalette::WindowText, Qt::red);
    wrongCountLabel->setPalette(red);
    rightCountLabel = label(panel, 335, 224);
    QPalette green = palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));
    rightCountLabel->setPalette(green);
    goalMarkLabel = label(panel, 384, 16);
    goalMarkLabel->setPalette(navy);

    missedWordsCaption = label(this, 16, missedWordsTop, QStringLiteral("Missade ord:"));
    missedWordsList = new QListWidget(this);
    missedWordsList->setGeometry(16, missedWordsTop + 19, 478, missedWordsListHeight);
    // The words run from left to right and continue on a new row at the edge, like text, so many
    // short words fit in the low list.
    missedWordsList->setFlow(QListView::LeftToRight);
    missedWordsList->setWrapping(true);
    missedWordsList->setResizeMode(QListView::Adjust);
    missedWordsList->setSpacing(3);
    missedWordsList->setSelectionMode(QAbstractItemView::NoSelection);
    missedWordsList->setFont(valueFont);
    QPalette navyText = missedWordsList->palette();
    // An item view draws its items in the Text colour, not in WindowText as the labels do, so the
    // navy palette from above would not colour them.
    navyText.setColor(QPalette::Text, QColor(0, 0, 128));
    missedWordsList->setPalette(navyText);

    // The buttons are 95 wide and placed 96 apart, which leaves one pixel between them. None has
    // autoDefault, so Enter goes to Ok whichever of them has the focus.
    auto button = [this](const QString &text, int x) {
        auto *b = new QPushButton(text, this);
        b->setGeometry(x, buttonTop, 95, 25);
        b->setStyleSheet(QStringLiteral("padding: 0 2px;")); // "< Föregående" fits the width
        b->setAutoDefault(false);
        return b;
    };
    previousButton = button(QStringLiteral("< Föregående"), 16);
    nextButton = button(QStringLiteral("Nästa >"), 112);
    auto *helpButton = button(QStringLiteral("Hjälp"), 208);
    printButton = button(QStringLiteral("Skriv ut"), 304);
    okButton = button(QStringLiteral("Ok"), 400);
    okButton->setDefault(true);
    progressButton = button(QStringLiteral("Min utveckling"), 16);
    progressButton->move(16, progressButtonTop);
    // Two buttons and the pixel between them: 95 + 1 + 95 = 191, so it ends level with the second
    // button above.
    progressButton->resize(191, progressButton->height());
    previousButton->setEnabled(false);
    nextButton->setEnabled(false);

    connect(previousButton, &QPushButton::clicked, this, [this] { page(-1); });
    connect(nextButton, &QPushButton::clicked, this, [this] { page(+1); });
    connect(helpButton, &QPushButton::clicked, this, [help] { help->showTopic(26); });
    pressHelpButtonOnF1(helpButton);
    connect(printButton, &QPushButton::clicked, this, &ResultsDialog::printRequested);
    connect(progressButton, &QPushButton::clicked, this, &ResultsDialog::progressRequested);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void ResultsDialog::showLog(const QString &logPath)
{
    const QStringList read = readResultLines(logPath);
    // Without any result lines the dialog does not open, and the lines from an earlier call are
    // kept.
    if (read.isEmpty())
        return;
    lines = read;
    // The lines must be replaced before this, since count() gives the number of the last run.
    // There is no run after it, so only the way back can be open.
    currentRun = count();
    nextButton->setEnabled(false);
    previousButton->setEnabled(count() > 1);
    showRun(currentRun);
    okButton->setFocus();
    // Returns only when the dialog is closed, so everything has to be filled in before it.
    exec();
}

void ResultsDialog::page(int step)
{
    const int target = currentRun + step;
    // A step past either end changes nothing. With three runs, one step back from the third shows
    // the second, and both buttons are then enabled.
    if (target < 1 || target > count())
        return;
    currentRun = target;
    previousButton->setEnabled(currentRun > 1);
    nextButton->setEnabled(currentRun < count());
    showRun(currentRun);
}

void ResultsDialog::showRun(int resnum)
{
    if (resnum < 1 || resnum > count())
        return;
    const ResultView view = viewOfResultLine(lines[resnum - 1]);
    // Measured in the label's own font, so that the caption and the shortened path together stay
    // within pathWidth.
    const QFontMetrics metrics(exerciseLabel->font());
    setText(exerciseLabel,
            shortenPathToFit(
                QStringLiteral("Övning: "), view.exercise,
                [&metrics](const QString &t) { return metrics.horizontalAdvance(t); }, pathWidth));
    setText(modeValue, view.mode);
    setText(wordsValue, view.words);
    setText(attemptsValue, view.attempts);
    setText(goalValue, view.goal);
    setText(goalMarkLabel, QStringLiteral("<- Mål ") + view.goal + QLatin1Char('%'));
    setText(firstLetterValue, view.firstLetter);
    setText(cluesValue, view.clues);
    setText(wordLengthValue, view.wordLength);
    setText(capitalsValue, view.capitals);
    setText(tipsValue, view.tips);
    setText(orderValue, view.order);
    if (!view.timePressure.isEmpty())
        setText(timePressureValue, view.timePressure);
    setText(timeValue, view.time);

    rightGauge->setProgress(view.rightPercent);
    wrongGauge->setProgress(view.wrongPercent);
    setText(rightCountLabel, QString::number(view.right));
    // The log line gives the right answers and the number of words, and the wrong ones are the
    // difference: 20 words with 17 right leave 3.
    setText(wrongCountLabel, QString::number(view.wordCount - view.right));
    showMissedWords(resnum, view.wordCount - view.right);
    // Centring depends on the width of the labels, so it waits until their new numbers are in.
    centreUnder(rightCountLabel, rightGauge);
    centreUnder(wrongCountLabel, wrongGauge);
    // The goal's height is measured from the top of the gauge, hence 100 minus the goal. At 80
    // percent and a height of 200 it is 20 * 200 / 100 = 40; the gauge's top at 16 makes that 56,
    // and half the label's height is taken off so that its middle points at the level.
    const int level = nearestHalfEven(1LL * (100 - view.goalPercent) * rightGauge->height(), 100);
    goalMarkLabel->move(goalMarkLabel->x(), level + rightGauge->y() - goalMarkLabel->height() / 2);
}

void ResultsDialog::rememberMissedWords(int run, const QStringList &words)
{
    // A second list for the same run replaces the first.
    missedWordsByRun.insert(run, words);
}

// Reads the words back from the list itself, in row order, so it gives what is on display for the
// current run.
QStringList ResultsDialog::missedWordsShown() const
{
    QStringList words;
    for (int row = 0; row < missedWordsList->count(); ++row)
        words << missedWordsList->item(row)->text();
    return words;
}

void ResultsDialog::showMissedWords(int resnum, int wrongCount)
{
    // A run with no stored words gives an empty list, which also clears away the words of the run
    // shown before.
    const QStringList words = missedWordsByRun.value(resnum);
    missedWordsList->clear();
    missedWordsList->addItems(words);
    // "inga" needs a wrong count of zero as well as an empty list. A run with 3 wrong answers but
    // no stored words keeps the plain caption, because it would be untrue to say that none were
    // missed.
    setText(missedWordsCaption,
            words.isEmpty() && wrongCount == 0 ? QStringLiteral("Missade ord: inga")
                                               : QStringLiteral("Missade ord:"));
}
