/*
 * Creates the panel's widgets once in the constructor and from then on only fills and places them.
 * startCounting resets a run, the show functions put in counts, pictures and notices as they
 * change, and layOut gives the parts their places and font sizes from a PlayerLayout. The picture
 * and the notice depend on both their content and the size of the frame, so they are fitted again
 * whenever either changes. wordPictureSize keeps the picture's own size between those calls.
 */
#include "progresspanel.h"

#include "arithmetic.h"
#include "focusframedbutton.h"
#include "palettecolour.h"
#include "pictureload.h"
#include "playerlayout.h"
#include "svgpicture.h"
#include "verticalgauge.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

// QFont refuses a point size of zero or less, so a very small layout is held at 1.
void setPointSize(QWidget *widget, int pointSize)
{
    QFont font = widget->font();
    font.setPointSize(std::max(1, pointSize));
    widget->setFont(font);
}

void placeText(QLabel *label, const PlacedText &placed)
{
    // The font is set first because adjustSize measures the text in it. The move comes last and
    // changes only the position.
    setPointSize(label, placed.pointSize);
    label->adjustSize();
    label->move(placed.topLeft);
}

// A count stands centred under its gauge, however many digits it has.
void showCount(QLabel *label, const VerticalGauge *gauge, int count)
{
    // The text must be set and the label resized before it is centred, since going from 9 to 10
    // makes it wider.
    label->setText(QString::number(count));
    label->adjustSize();
    centreUnder(label, gauge);
}

} // namespace

ProgressPanel::ProgressPanel(const QString &pictureFolder, QWidget *parent)
    : QFrame(parent)
{
    // The parent must not be null. Its palette is kept as the base for the coloured labels, so
    // they do not start from the panel's grey one.
    const QPalette windowPalette = parent->palette();
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A child widget does not fill its own background by default, and the grey Window colour would
    // not show without this.
    setAutoFillBackground(true);
    setPalette(withColour(windowPalette, QPalette::Window, QColor(192, 192, 192)));
    hide();
    wrongGauge = new VerticalGauge(Qt::red, this);
    rightGauge = new VerticalGauge(QColor(0, 160, 0), this);
    wrongCountLabel = new QLabel(QStringLiteral("0"), this);
    wrongCountLabel->setPalette(withColour(windowPalette, QPalette::WindowText, Qt::red));
    rightCountLabel = new QLabel(QStringLiteral("0"), this);
    rightCountLabel->setPalette(withColour(windowPalette, QPalette::WindowText, QColor(0, 128, 0)));
    goalLabel = new QLabel(this);
    goalLabel->setPalette(withColour(windowPalette, QPalette::WindowText, QColor(0, 0, 128)));
    wordsLeftLabel = new QLabel(this);
    clockLabel = new QLabel(QStringLiteral("00:00"), this);
    pictureFrame = new QFrame(this);
    pictureFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The placeholder, the word's picture and the notice are all children of pictureFrame, so
    // their positions count from its corner and they can overlap.
    placeholderPicture =
        new SvgPicture(pictureFolder + QStringLiteral("placeholder.svg"), pictureFrame);
    wordPicture = new QLabel(pictureFrame);
    // The pixmap is stretched to the label's whole area, so it keeps its proportions only through
    // the geometry that fitWordPicture sets.
    wordPicture->setScaledContents(true);
    wordPicture->hide();
    mediaNotice = new QLabel(pictureFrame);
    mediaNotice->setAlignment(Qt::AlignCenter);
    mediaNotice->setStyleSheet(
        QStringLiteral("QLabel { background: #fff6cc; color: #333000; border: 1px solid #c8a83c;"
                       " border-radius: 3px; }"));
    mediaNotice->hide();
    testWordButton = new FocusFramedButton(QStringLiteral("Testa ordet"), this);
    // Alt+T, underlined: no mode types with Alt, and the menu bar's letters are A, L and H.
    tipsButton = new FocusFramedButton(QStringLiteral("&Tips"), this);
    tipsButton->hide();
    // Tab reaches these buttons but a click does not focus them, so using the mouse leaves the
    // keyboard focus where it was.
    for (QPushButton *button : {testWordButton, tipsButton})
        button->setFocusPolicy(Qt::TabFocus);
}

void ProgressPanel::startCounting(int words, int goalPercent)
{
    wrongGauge->setProgress(0);
    rightGauge->setProgress(0);
    wrongCountLabel->setText(QStringLiteral("0"));
    rightCountLabel->setText(QStringLiteral("0"));
    showWordsLeft(words);
    goalLabel->setText(QStringLiteral("<= Mål ") + QString::number(goalPercent) + QLatin1Char('%'));
}

void ProgressPanel::showRightCount(int count, int words)
{
    // The gauge shows the share of all the words, while the label under it shows the count itself.
    rightGauge->setProgress(percentOf(count, words));
    showCount(rightCountLabel, rightGauge, count);
}

void ProgressPanel::showWrongCount(int count, int words)
{
    wrongGauge->setProgress(percentOf(count, words));
    showCount(wrongCountLabel, wrongGauge, count);
}

void ProgressPanel::showWordsLeft(int words)
{
    wordsLeftLabel->setText(QString::number(words) + QStringLiteral(" ord kvar"));
}

bool ProgressPanel::showWordPicture(const QString &path)
{
    // An empty path or a missing file is not a failure: the placeholder is shown and the result is
    // true. Only a file that exists and does not load gives false.
    const bool hasFile = !path.isEmpty() && QFileInfo(path).isFile();
    // Held to the limits, so that a huge picture costs neither time nor memory.
    const PictureLoad load = hasFile ? loadPictureSafely(path) : PictureLoad();
    if (load.ok())
        wordPicture->setPixmap(QPixmap::fromImage(load.image));
    else
        wordPicture->clear();
    // Kept because layOut fits the picture again later, when only the label's pixmap is left. It
    // is an empty size while the placeholder is shown.
    wordPictureSize = load.ok() ? load.image.size() : QSize();
    fitWordPicture();
    wordPicture->setVisible(load.ok());
    placeholderPicture->setVisible(!load.ok());
    return !hasFile || load.ok();
}

void ProgressPanel::showMediaNotice(const QStringList &lines)
{
    // The text goes in before the fitting, which counts and measures its lines.
    mediaNotice->setText(lines.join(u'\n'));
    mediaNotice->setVisible(!lines.isEmpty());
    fitMediaNotice();
}

// A round tomato stays round: the picture fills the frame only as far as its proportions let it.
void ProgressPanel::fitWordPicture()
{
    wordPicture->setGeometry(
        fittedPicture(wordPictureSize, pictureFrame->contentsRect().adjusted(2, 2, -2, -2)));
}

// Across the foot of the picture frame, below the placeholder, in a size that fits its lines.
void ProgressPanel::fitMediaNotice()
{
    const QRect inside = pictureFrame->contentsRect().adjusted(2, 2, -2, -2);
    // One more than the number of line breaks, so an empty text counts as one line and the
    // division by lines below never meets zero.
    const int lines = std::max<qsizetype>(1, mediaNotice->text().count(u'\n') + 1);
    const int bottom = inside.bottom();
    // Each line gets about an eighth of the frame's height, and the notice grows upwards from the
    // foot until it meets the top. With a height of 160, two lines take 160 / 4 * 2 / 2 = 40
    // pixels.
    const int top = std::max(inside.top(), bottom - inside.height() / 4 * lines / 2);
    QFont font = mediaNotice->font();
    const int room = inside.width() - 4;
    // The letters take four fifths of a line's share: with 40 pixels for two lines, 38 / 2 = 19,
    // and 19 * 4 / 5 gives 15.
    int pixels = std::max(1, (bottom - top - 2) / lines * 4 / 5);
    font.setPixelSize(pixels);
    int widest = 1;
    for (const QString &line : mediaNotice->text().split(u'\n'))
        widest = std::max(widest, QFontMetrics(font).horizontalAdvance(line));
    // Height alone does not make a long line fit, so the size shrinks in proportion to the widest
    // one: 15 pixels with a line of 300 in a room of 200 becomes 10.
    if (widest > room)
        font.setPixelSize(std::max(1, pixels * room / widest));
    mediaNotice->setFont(font);
    mediaNotice->setGeometry(QRect(QPoint(inside.left(), top), inside.bottomRight()));
    // The notice shares its area with the pictures and must lie on top of them to be read.
    mediaNotice->raise();
}

void ProgressPanel::layOut(const PlayerLayout &layout)
{
    setGeometry(layout.lowerPanel);
    // The frame gets its new size before the two fit functions run, because both read its
    // contentsRect.
    pictureFrame->setGeometry(layout.pictureFrame);
    placeholderPicture->setGeometry(layout.placeholderPicture);
    fitWordPicture();
    fitMediaNotice();
    wrongGauge->setGeometry(layout.wrongGauge);
    rightGauge->setGeometry(layout.rightGauge);
    setPointSize(wrongGauge, layout.gaugePointSize);
    setPointSize(rightGauge, layout.gaugePointSize);
    placeText(wrongCountLabel, layout.wrongCount);
    placeText(rightCountLabel, layout.rightCount);
    placeText(goalLabel, layout.goalMarker);
    placeText(wordsLeftLabel, layout.wordsLeft);
    placeText(clockLabel, layout.clock);
    for (QPushButton *button : {testWordButton, tipsButton})
        setPointSize(button, layout.labelPointSize);
    testWordButton->setGeometry(layout.testButton);
    tipsButton->setGeometry(layout.tipsButton);
}
