#include "startscreen.h"

#include "playerlayout.h"
#include "svgpicture.h"

#include <QToolButton>

namespace {

QToolButton *modeButton(const QString &caption, QWidget *parent)
{
    auto *button = new QToolButton(parent);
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
{
    welcomePicture->hide();
    const QStringList pictureFiles = {QStringLiteral("start-normal.svg"),
                                      QStringLiteral("start-arrange.svg"),
                                      QStringLiteral("start-guess.svg")};
    const QStringList captions = {QStringLiteral("Vanlig\nträning"),
                                  QStringLiteral("Ordna\nbokstäverna"),
                                  QStringLiteral("Gissa\nbokstav")};
    const TrainingMode modes[] = {TrainingMode::Normal, TrainingMode::Arrange, TrainingMode::Guess};
    for (int i = 0; i < 3; ++i) {
        for (int size = 0; size < 3; ++size)
            pictures[i][size] =
                renderSvg(pictureFolder + pictureFiles[i], startPictureHeights[size]);
        modeButtons[i] = modeButton(captions[i], parent);
        connect(modeButtons[i], &QToolButton::clicked, this,
                [this, mode = modes[i]] { emit modeChosen(mode); });
    }
    QWidget::setTabOrder(modeButtons[0], modeButtons[1]);
    QWidget::setTabOrder(modeButtons[1], modeButtons[2]);
}

void StartScreen::show()
{
    welcomePicture->show();
    for (QToolButton *button : modeButtons)
        button->show();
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
}

void StartScreen::focusButton(TrainingMode mode)
{
    modeButtons[static_cast<int>(mode) - 1]->setFocus();
}

void StartScreen::layOut(const PlayerLayout &layout)
{
    welcomePicture->setGeometry(layout.welcome);
    for (int i = 0; i < 3; ++i) {
        QToolButton *button = modeButtons[i];
        const QPixmap &picture = pictures[i][static_cast<int>(layout.pictureSet)];
        button->setIcon(picture);
        button->setIconSize(picture.size());
        QFont font = button->font();
        font.setPointSize(std::max(1, layout.startButtonPointSize));
        button->setFont(font);
        button->setGeometry(layout.startButtons[i]);
    }
}
