/*
 * Shows a modal box in which a logo drifts about until it is clicked or the box is closed.
 * showEvent fills in the texts, draws a new speed and starts the timer; each tick then has
 * moveLogo pass the motion through bounceTick and move the widget to the result. The motion is
 * kept in logoMotion, and hiding the box stops the ticks.
 */
#include "creditsbox.h"

#include "maker.h"
#include "pace.h"
#include "svglogo.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int tickMilliseconds = 100;
constexpr QSize logoSize(96, 48);

const QString thanks = QStringLiteral("Tack till\n"
                                      "alla lärare och elever\n"
                                      "som har hjälpt oss!");
const QString names = QStringLiteral("Mirvaldens arbetslag,\n"
                                     "Ordverkstaden i Mirvalden\n"
                                     "och ")
    + makerName + QStringLiteral("s provklass");

} // namespace

CreditsBox::CreditsBox(const QString &makerLogoPath, QRandomGenerator &random, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , random(random)
{
    setFixedSize(clientSize);
    panel = new QFrame(this);
    panel->setGeometry(rect());
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);

    QFont heavy;
    heavy.setFamilies({QStringLiteral("Arial Black"), QStringLiteral("DejaVu Sans")});
    heavy.setPixelSize(13);
    heavy.setWeight(QFont::Black);
    thanksLabel = new QLabel(panel);
    namesLabel = new QLabel(panel);
    for (QLabel *label : {thanksLabel, namesLabel}) {
        label->setFont(heavy);
        label->setAlignment(Qt::AlignHCenter);
    }

    logo = new SvgLogo(makerLogoPath, logoSize, panel);
    logo->setCursor(Qt::PointingHandCursor);
    // Set only here: a later opening draws new speeds but lets the logo go on from where it
    // stopped.
    logoMotion.position =
        QPoint(clientSize.width() / 2 - logoSize.width() / 2, clientSize.height() / 2 - 10);
    logo->move(logoMotion.position);
    connect(logo, &SvgLogo::clicked, this, [this] {
        bounceTimer->stop();
        accept();
    });

    bounceTimer = new QTimer(this);
    connect(bounceTimer, &QTimer::timeout, this, &CreditsBox::moveLogo);
}

int CreditsBox::showCentredOn(const QWidget *window)
{
    QRect around;
    if (window)
        around = window->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        around = screen->availableGeometry();
    if (around.isValid())
        move(around.center() - QPoint(width() / 2, height() / 2));
    return exec();
}

void CreditsBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // An empty caption would make the window system show the program's file name instead.
    setWindowTitle(QStringLiteral(" "));
    thanksLabel->setText(thanks);
    namesLabel->setText(names);
    centreLabel(thanksLabel, 12);
    // Needs the first label's height, so that label must be filled and sized first. If it is 51
    // high, the names start at 12 + 51 + 8 = 71.
    centreLabel(namesLabel, 12 + thanksLabel->height() + 8);
    // Gives a number from 0 up to, but not including, bound, taken from the caller's generator,
    // which must outlive this box.
    const DrawBelow draw = [this](int bound) { return int(random.bounded(bound)); };
    logoMotion.dx = startingSpeed(draw);
    logoMotion.dy = startingSpeed(draw);
    bounceTimer->start(pace::interval(tickMilliseconds));
}

void CreditsBox::hideEvent(QHideEvent *event)
{
    // Stops the ticks however the box was closed, also by Escape or by endForClosing, which do not
    // pass through the logo's click handler.
    bounceTimer->stop();
    QDialog::hideEvent(event);
}

void CreditsBox::centreLabel(QLabel *label, int top)
{
    label->adjustSize();
    label->move(panel->width() / 2 - label->width() / 2, top);
}

void CreditsBox::moveLogo()
{
    const DrawBelow draw = [this](int bound) { return int(random.bounded(bound)); };
    // The sizes are read at each tick, and the returned motion replaces the old one, so a changed
    // direction carries over to the next tick.
    logoMotion = bounceTick(logoMotion, panel->size(), logo->size(), draw);
    logo->move(logoMotion.position);
}
