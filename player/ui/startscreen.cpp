#include "startscreen.h"

#include "focusframedbutton.h"
#include "playerlayout.h"
#include "svgpicture.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace {

// A mode button that shows plainly when it has the keyboard focus: the platform style draws no
// focus on a tool button.
class ModeButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QToolButton::paintEvent(event);
        drawFocusFrame(*this);
    }
};

// Captions are never smaller than the menus' text, whatever the layout's size for them.
int captionPointSize(int layoutPointSize)
{
    const int menuPointSize = QFontInfo(QApplication::font("QMenu")).pointSize();
    return std::max({1, layoutPointSize, menuPointSize});
}

QToolButton *modeButton(const QString &caption, QWidget *parent)
{
    auto *button = new ModeButton(parent);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    button->setFont(font);
    button->setFocusPolicy(Qt::StrongFocus);
    button->hide();
    return button;
}

} // namespace

StartScreen::StartScreen(const QString &pictureFolder, QWidget *parent)
    : QObject(parent)
    , welcomePicture(new SvgPicture(pictureFolder + QStringLiteral("welcome.svg"), parent))
    , pictureFolder(pictureFolder)
{
    welcomePicture->hide();
    const QStringList captions = {QStringLiteral("Vanlig\nträning"),
                                  QStringLiteral("Ordna\nbokstäverna"),
                                  QStringLiteral("Gissa\nbokstav")};
    const TrainingMode modes[] = {TrainingMode::Normal, TrainingMode::Arrange, TrainingMode::Guess};
    for (int i = 0; i < 3; ++i) {
        modeButtons[i] = modeButton(captions[i], parent);
        connect(modeButtons[i], &QToolButton::clicked, this,
                [this, mode = modes[i]] { emit modeChosen(mode); });
    }
    QWidget::setTabOrder(modeButtons[0], modeButtons[1]);
    QWidget::setTabOrder(modeButtons[1], modeButtons[2]);

    exerciseLine = new QLabel(parent);
    exerciseLine->setAlignment(Qt::AlignCenter);
    // A file name is shown as it is, never read as formatting.
    exerciseLine->setTextFormat(Qt::PlainText);
    QPalette onTeal = exerciseLine->palette();
    onTeal.setColor(QPalette::WindowText, Qt::white);
    exerciseLine->setPalette(onTeal);
    QFont lineFont(QStringLiteral("Arial"));
    lineFont.setBold(true);
    exerciseLine->setFont(lineFont);
    exerciseLine->hide();
}

void StartScreen::show()
{
    showPictures();
    welcomePicture->show();
    for (QToolButton *button : modeButtons)
        button->show();
    exerciseLine->setVisible(!exerciseName.isEmpty());
}

void StartScreen::hide()
{
    hideButtons();
    welcomePicture->hide();
}

void StartScreen::hideButtons()
{
    for (QToolButton *button : modeButtons)
        button->hide();
    exerciseLine->hide();
}

void StartScreen::focusButton(TrainingMode mode)
{
    modeButtons[static_cast<int>(mode) - 1]->setFocus();
}

bool StartScreen::handleArrowKey(const QWidget *focused, int key)
{
    const auto button = std::find(modeButtons.begin(), modeButtons.end(), focused);
    if (button == modeButtons.end())
        return false;
    const int at = int(button - modeButtons.begin());
    int step = 0;
    if (key == Qt::Key_Left || key == Qt::Key_Up)
        step = -1;
    else if (key == Qt::Key_Right || key == Qt::Key_Down)
        step = 1;
    else
        return false;
    // The row has ends: the first and the last button keep the focus rather than wrap round.
    const int next = std::clamp(at + step, 0, int(modeButtons.size()) - 1);
    modeButtons[next]->setFocus(Qt::TabFocusReason);
    return true;
}

void StartScreen::setExerciseName(const QString &name)
{
    exerciseName = name;
    showExerciseName();
    exerciseLine->setVisible(!name.isEmpty() && !modeButtons[0]->isHidden());
}

// A long name is cut in its middle, where its beginning and its ending ".mvx" both stay readable;
// the title shows it whole.
void StartScreen::showExerciseName()
{
    const QString lead = QStringLiteral("Vald övning: ");
    const QFontMetrics metrics(exerciseLine->font());
    const int room = exerciseLine->width() - metrics.horizontalAdvance(lead);
    exerciseLine->setText(lead + metrics.elidedText(exerciseName, Qt::ElideMiddle, room));
}

void StartScreen::layOut(const PlayerLayout &layout)
{
    pictureSize = static_cast<int>(layout.pictureSet);
    welcomePicture->setGeometry(layout.welcome);
    for (int i = 0; i < 3; ++i) {
        QToolButton *button = modeButtons[i];
        QFont font = button->font();
        font.setPointSize(captionPointSize(layout.startButtonPointSize));
        button->setFont(font);
        button->setGeometry(layout.startButtons[i]);
    }
    QFont lineFont = exerciseLine->font();
    lineFont.setPointSize(captionPointSize(layout.startButtonPointSize) + 2);
    exerciseLine->setFont(lineFont);
    const QRect &first = layout.startButtons[0];
    const QRect &last = layout.startButtons[2];
    const int lineHeight = QFontMetrics(lineFont).height() * 3 / 2;
    exerciseLine->setGeometry(first.left(), first.bottom() + lineHeight / 2,
                              last.right() - first.left() + 1, lineHeight);
    showExerciseName();
    if (!modeButtons[0]->isHidden())
        showPictures();
}

// The pictures are drawn when the buttons first need them, and only in the size the layout
// asks for: the window comes up before any of them is drawn.
void StartScreen::showPictures()
{
    static const QString pictureFiles[] = {QStringLiteral("start-normal.svg"),
                                           QStringLiteral("start-arrange.svg"),
                                           QStringLiteral("start-guess.svg")};
    for (int i = 0; i < 3; ++i) {
        QPixmap &picture = pictures[i][pictureSize];
        if (picture.isNull())
            picture = renderSvg(pictureFolder + pictureFiles[i], startPictureHeights[pictureSize]);
        modeButtons[i]->setIcon(picture);
        modeButtons[i]->setIconSize(picture.size());
    }
}
