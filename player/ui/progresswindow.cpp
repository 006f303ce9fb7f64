// "Min utveckling": the learner's progress in one exercise, drawn with Qt Charts.
#include "progresswindow.h"

#include "helpwindow.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

// The values are the indexes of the pages in the stack, so they must match the order in which the
// constructor inserts them.
enum Page { NothingYetPage, ProgressPage };

// Dates and numbers are written the Swedish way whatever the computer's own locale is.
const QLocale swedish(QLocale::Swedish, QLocale::Sweden);

// An axis of one instant would have no width: a single pass gets a day on each side.
constexpr qint64 dayMs = 24LL * 3600 * 1000;

// A bold label with no text yet; showExercise fills it in.
QLabel *countLabel(QWidget *parent)
{
    auto *value = new QLabel(parent);
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    return value;
}

// The flags leave out editing but keep the item enabled and selectable, so the arrow keys can
// still move through the table. The table owns the item once setItem has taken it.
QTableWidgetItem *readOnlyItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// history and help are borrowed and never deleted here, so they must outlive the window. The
// window starts without any exercise: showExercises has to be called to fill it and to choose the
// page.
ProgressWindow::ProgressWindow(const LearnerHistory *history, QString learner, QString basefont,
                               HelpWindow *help, QWidget *parent)
    : QDialog(parent)
    , history(history)
    , learner(std::move(learner))
    , basefont(std::move(basefont))
{
    setWindowTitle(QStringLiteral("Min utveckling"));
    setModal(true);

    exerciseCaption = new QLabel(QStringLiteral("&Övning:"), this);
    exerciseBox = new QComboBox(this);
    // The box asks for the width of 24 characters instead of that of its longest entry, so a name
    // followed by its folder does not force the window wide.
    exerciseBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    exerciseBox->setMinimumContentsLength(24);
    exerciseCaption->setBuddy(exerciseBox);
    auto *chooserRow = new QHBoxLayout;
    chooserRow->addWidget(exerciseCaption);
    chooserRow->addWidget(exerciseBox, 1);

    nothingYetNotice = new QLabel(QStringLiteral("Du har inte övat något ännu. När du har gjort "
                                                 "en övning ser du här hur det går."),
                                  this);
    nothingYetNotice->setWordWrap(true);
    nothingYetNotice->setAlignment(Qt::AlignCenter);
    pages = new QStackedWidget(this);
    // Inserted in the order of the enum, since insertWidget appends when the index is beyond the
    // end.
    pages->insertWidget(NothingYetPage, nothingYetNotice);
    pages->insertWidget(ProgressPage, createProgressPage());

    auto *buttons = new QDialogButtonBox(this);
    helpButton = buttons->addButton(QStringLiteral("Hjälp"), QDialogButtonBox::HelpRole);
    closeButton = buttons->addButton(QStringLiteral("Stäng"), QDialogButtonBox::RejectRole);
    // A focused button with autoDefault takes over the Enter key in a dialog. Without it, Enter
    // stays with the default button, which closes the window.
    helpButton->setAutoDefault(false);
    closeButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // help may be null, and a click then does nothing.
    connect(helpButton, &QPushButton::clicked, this, [help] {
        if (help)
            help->showTopic(28);
    });
    pressHelpButtonOnF1(helpButton);

    // On a screen too small for the whole page (a large scale factor), the page scrolls, and
    // tabbing to a control out of sight brings it into view.
    auto *scroller = new QScrollArea(this);
    scroller->setWidget(pages);
    // The pages grow with the window, and scroll bars appear only when it is smaller than their
    // minimum size.
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(chooserRow);
    layout->addWidget(scroller, 1);
    layout->addWidget(buttons);

    // practiseButton is created in createProgressPage, so these connections must come after that
    // call.
    connect(exerciseBox, &QComboBox::currentIndexChanged, this, &ProgressWindow::showExercise);
    connect(practiseButton, &QPushButton::clicked, this, &ProgressWindow::practiseMissedWords);
    // Room for the chart beside the words, and no more than the screen offers (a small screen,
    // or a large scale factor).
    resize(QSize(900, 540).boundedTo(screen()->availableSize()));
}

// Creates the chart and the word lists side by side and stores the widgets in the members that
// showExercise and its helpers fill later. It runs once, from the constructor, and the chart, the
// counts and the table hold no data when it returns.
QWidget *ProgressWindow::createProgressPage()
{
    auto *page = new QWidget(this);

    auto *chart = new QChart;
    chart->setLocale(swedish);
    chart->setTitle(QStringLiteral("Resultat i procent av orden"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    scoreSeries = new QLineSeries(chart);
    scoreSeries->setName(QStringLiteral("Resultat"));
    // A single pass has no line to draw, so without visible points it would not be seen at all.
    scoreSeries->setPointsVisible(true);
    goalSeries = new QLineSeries(chart);
    goalSeries->setName(QStringLiteral("Mål"));
    QPen goalPen(QColor(0, 128, 0));
    goalPen.setWidth(2);
    goalPen.setStyle(Qt::DashLine); // told apart by its dashes, not by colour alone
    goalSeries->setPen(goalPen);
    QPen scorePen(QColor(0, 0, 128));
    scorePen.setWidth(3);
    scoreSeries->setPen(scorePen);
    chart->addSeries(scoreSeries);
    chart->addSeries(goalSeries);
    timeAxis = new QDateTimeAxis(chart);
    timeAxis->setFormat(QStringLiteral("d MMM"));
    timeAxis->setTickCount(4);
    percentAxis = new QValueAxis(chart);
    // The scale is the same for every exercise, so charts can be compared. Six ticks over 0 to 100
    // put a mark at each 20.
    percentAxis->setRange(0, 100);
    percentAxis->setTickCount(6);
    // The doubled sign prints one percent sign, so 20 is shown as "20 %".
    percentAxis->setLabelFormat(QStringLiteral("%d %%"));
    chart->addAxis(timeAxis, Qt::AlignBottom);
    chart->addAxis(percentAxis, Qt::AlignLeft);
    // A series can be attached to an axis only when both belong to the chart, so this has to
    // follow addSeries and addAxis.
    for (QLineSeries *series : {scoreSeries, goalSeries}) {
        series->attachAxis(timeAxis);
        series->attachAxis(percentAxis);
    }
    scoreChartView = new QChartView(chart, page);
    scoreChartView->setRenderHint(QPainter::Antialiasing);
    // Tab passes the chart by and goes on to the controls that can be used from the keyboard.
    scoreChartView->setFocusPolicy(Qt::NoFocus);
    scoreChartView->setMinimumSize(240, 160);

    auto *wordsBox = new QGroupBox(QStringLiteral("Orden i övningen"), page);
    auto *counts = new QFormLayout(wordsBox);
    newWordsValue = countLabel(wordsBox);
    learningWordsValue = countLabel(wordsBox);
    knownWordsValue = countLabel(wordsBox);
    counts->addRow(QStringLiteral("Nya ord:"), newWordsValue);
    counts->addRow(QStringLiteral("Ord du håller på att lära dig:"), learningWordsValue);
    counts->addRow(QStringLiteral("Ord du kan:"), knownWordsValue);

    auto *missedBox = new QGroupBox(QStringLiteral("Ord du missar oftast"), page);
    missedTable = new QTableWidget(0, 3, missedBox);
    missedTable->setHorizontalHeaderLabels(
        {QStringLiteral("Ord"), QStringLiteral("Ledtråd"), QStringLiteral("Missade")});
    missedTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    missedTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    missedTable->setSelectionMode(QAbstractItemView::SingleSelection);
    missedTable->setTabKeyNavigation(false); // Tab leaves the table; the arrows move in it
    missedTable->verticalHeader()->hide();
    // The word and the count are as wide as their contents, and the clue takes whatever width is
    // left.
    missedTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    missedTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    missedTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    practiseButton = new QPushButton(QStringLiteral("Öva på de här orden"), missedBox);
    practiseButton->setAutoDefault(false);
    auto *missedLayout = new QVBoxLayout(missedBox);
    missedLayout->addWidget(missedTable, 1);
    missedLayout->addWidget(practiseButton, 0, Qt::AlignRight);

    auto *wordsColumn = new QVBoxLayout;
    wordsColumn->addWidget(wordsBox);
    wordsColumn->addWidget(missedBox, 1);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scoreChartView, 3);
    layout->addLayout(wordsColumn, 2);
    return page;
}

// Fills the chooser afresh from the history on each call, then picks the exercise to start with.
// The rows of the box and the entries of exercises stay in the same order, which lets showExercise
// use the box's index directly.
void ProgressWindow::showExercises(const ExerciseIdentity &current)
{
    // A missing or closed history gives an empty list, which leads to the same page as a learner
    // without any passes.
    exercises =
        history && history->isOpen() ? history->exercisesOf(learner) : QList<ExerciseIdentity>();
    // Clearing, filling and choosing would each send currentIndexChanged and run showExercise on a
    // half-filled box. With the signals held back it is called once below, even when the index is
    // the same as before.
    const QSignalBlocker quiet(exerciseBox);
    exerciseBox->clear();
    // All names are gathered before the first is added, because whether a name needs its folder
    // depends on the names after it too.
    QStringList names;
    for (const ExerciseIdentity &exercise : std::as_const(exercises))
        names.append(QFileInfo(exercise.path).fileName());
    for (qsizetype index = 0; index < exercises.size(); ++index) {
        const QString &path = exercises[index].path;
        // Two exercises of one name (a changed copy on a stick) are told apart by their folders.
        const QString name = names.count(names[index]) > 1
            ? QStringLiteral("%1 (%2)").arg(names[index], QFileInfo(path).absolutePath())
            : names[index];
        exerciseBox->addItem(name);
        // The tooltip gives the whole path, for entries that show only a file name as well.
        exerciseBox->setItemData(int(index), path, Qt::ToolTipRole);
    }
    exerciseBox->setEnabled(!exercises.isEmpty());
    // With nothing to choose, the box is disabled and cannot hold the focus, so the close button
    // gets it.
    if (exercises.isEmpty()) {
        pages->setCurrentIndex(NothingYetPage);
        closeButton->setFocus();
        return;
    }
    // The same path or the same fingerprint is enough, so an exercise whose file has moved is
    // still found. Empty values are left out of the comparison; otherwise a default identity would
    // match any entry that lacks the same value.
    const auto found = std::find_if(
        exercises.cbegin(), exercises.cend(), [&current](const ExerciseIdentity &exercise) {
            return (!current.path.isEmpty() && exercise.path == current.path)
                || (!current.fingerprint.isEmpty() && exercise.fingerprint == current.fingerprint);
        });
    // Without a match the first entry of the list is shown.
    const int index = found == exercises.cend() ? 0 : int(found - exercises.cbegin());
    exerciseBox->setCurrentIndex(index);
    showExercise(index);
    pages->setCurrentIndex(ProgressPage);
    exerciseBox->setFocus();
}

void ProgressWindow::showExercise(int index)
{
    // QComboBox reports -1 when nothing is chosen, and that must not be used as an index.
    if (index < 0 || index >= exercises.size() || !history)
        return;
    shownExercise = exercises[index];
    // The summary is worked out anew for each choice, from the history and the words now in the
    // exercise file. It must be set before the calls below, which read only from it.
    summary = summariseProgress(*history, learner, shownExercise,
                                wordsOfExerciseFile(shownExercise.path, basefont),
                                QDateTime::currentDateTimeUtc());
    showScores();
    newWordsValue->setText(QString::number(summary.words.fresh));
    learningWordsValue->setText(QString::number(summary.words.learning));
    knownWordsValue->setText(QString::number(summary.words.known));
    showMissedWords();
}

void ProgressWindow::showScores()
{
    QList<QPointF> points;
    points.reserve(summary.scores.size());
    // QDateTimeAxis places points by milliseconds since the epoch, so the time of each pass is
    // turned into that number.
    for (const ScorePoint &score : std::as_const(summary.scores))
        points.append(QPointF(qreal(score.finishedAt.toMSecsSinceEpoch()), score.percent));
    scoreSeries->replace(points);

    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The ends are taken from the first and last points, which relies on the scores being in order
    // of time. Without scores both ends are the present moment.
    qint64 first = points.isEmpty() ? now.toMSecsSinceEpoch() : qint64(points.first().x());
    qint64 last = points.isEmpty() ? first : qint64(points.last().x());
    // This also widens passes made close together: two passes six hours apart get an axis of 54
    // hours, with a day free on either side.
    if (last - first < dayMs) {
        first -= dayMs;
        last += dayMs;
    }
    timeAxis->setRange(QDateTime::fromMSecsSinceEpoch(first), QDateTime::fromMSecsSinceEpoch(last));
    // Two points draw the goal across the whole chart. They use the ends after the widening, so
    // the line reaches both edges even with a single pass.
    goalSeries->replace(
        {QPointF(qreal(first), summary.goalPercent), QPointF(qreal(last), summary.goalPercent)});
}

void ProgressWindow::showMissedWords()
{
    // Rows left over from a longer list disappear here, and setItem deletes the old items in the
    // rows that stay.
    missedTable->setRowCount(int(summary.mostMissed.size()));
    for (int row = 0; row < summary.mostMissed.size(); ++row) {
        const MissedWord &word = summary.mostMissed[row];
        missedTable->setItem(row, 0, readOnlyItem(word.word));
        auto *clue = readOnlyItem(word.clue);
        clue->setToolTip(word.clue); // a long clue is cut short in a narrow window
        missedTable->setItem(row, 1, clue);
        // Both numbers go into one text, such as "3 av 7" for a word missed three times out of
        // seven.
        auto *missed =
            readOnlyItem(QStringLiteral("%1 av %2")
                             .arg(swedish.toString(word.missed), swedish.toString(word.asked)));
        missed->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        missedTable->setItem(row, 2, missed);
    }
    // The first word is current without being selected, so that the table shows where its focus
    // is when the learner tabs to it.
    if (missedTable->rowCount() > 0)
        missedTable->selectionModel()->setCurrentIndex(missedTable->model()->index(0, 0),
                                                       QItemSelectionModel::NoUpdate);
    // With no missed words there is nothing to hand over, so the button cannot be pressed.
    practiseButton->setEnabled(!summary.mostMissed.isEmpty());
}

// Copies the path and the words and then accepts the dialog, so they are in place when the caller
// goes on. Closing with "Stäng" rejects it instead, which lets the caller tell the two apart.
void ProgressWindow::practiseMissedWords()
{
    practisePath = shownExercise.path;
    practiseWords.clear();
    for (const MissedWord &word : std::as_const(summary.mostMissed))
        practiseWords.append(word.word);
    accept();
}
