/*
 * Runs one dialog in two roles, told apart by its caption: the start-up box at first, the about
 * box once leaveStartUpCaption has run. The constructor starts a one-shot timer, and
 * endStartUpPhase, reached from that timer or earlier from showAbout, shows the buttons and the
 * checkbox and lets keys through. showEvent and openCredits compare the caption to decide the
 * button's text and whether the credits may open, so the caption must be right before the box is
 * shown. The checkbox is the inverse of the stored setting: ticked means no box at start.
 */
#include "aboutbox.h"

#include "creditsbox.h"
#include "helpwindow.h"
#include "maker.h"
#include "pace.h"
#include "programfiles.h"
#include "svglogo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>

namespace {

const QColor maroon(128, 0, 0);
constexpr int panelMargin = 6;
constexpr QSize productLogoSize(72, 72);
constexpr QSize makerLogoSize(128, 64);

QLabel *centredLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

AboutBox::AboutBox(const AboutBoxLook &givenLook, HelpWindow *help, QRandomGenerator &random,
                   QWidget *mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , look(givenLook)
    , help(help)
{
    setWindowTitle(look.programName + QStringLiteral(" startas..."));
    setFixedSize(look.clientSize);

    panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);

    productLogo = new SvgLogo(look.productLogoPath, productLogoSize, panel);
    versionLabel = centredLabel(QStringLiteral("Version 3.0"), panel);
    QFont bold = versionLabel->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    versionLabel->setFont(bold);
    QPalette maroonText = white;
    maroonText.setColor(QPalette::WindowText, maroon);
    versionLabel->setPalette(maroonText);
    creditLabel = centredLabel(QStringLiteral("Idé och formgivning: Mirvaldens arbetslag"), panel);

    webAddressLabel = centredLabel(
        QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%1</a>").arg(makerWebAddress),
        panel);
    webAddressLabel->setTextFormat(Qt::RichText);
    webAddressLabel->setCursor(Qt::PointingHandCursor);
    // QLabel emits linkActivated only while it does not open links itself, which is its default,
    // so the address is passed to the desktop here.
    connect(webAddressLabel, &QLabel::linkActivated, this,
            [](const QString &address) { QDesktopServices::openUrl(QUrl(address)); });
    // An empty address hides the label, but layOutPanel still keeps its place in the column.
    webAddressLabel->setVisible(!makerWebAddress.isEmpty());

    makerLogo = new SvgLogo(look.makerLogoPath, makerLogoSize, panel);
    makerLogo->setToolTip(makerName);
    makerLogo->takeKeyboard(makerName);
    // Until "Fortsätt" is there, nothing in the box takes a key: an Enter or Space meant for the
    // box would otherwise open the credits.
    makerLogo->pauseKeyboard(true);
    connect(makerLogo, &SvgLogo::clicked, this, &AboutBox::openCredits);

    continueButton = new QPushButton(QStringLiteral("Fortsätt"), panel);
    licenceButton = new QPushButton(QStringLiteral("Licensinformation"), panel);
    continueButton->setDefault(true);
    notAtStartUpBox = new QCheckBox(QStringLiteral("Visa inte vid start"), panel);
    // Hidden widgets are still placed by layOutPanel, so nothing moves when endStartUpPhase shows
    // them.
    continueButton->hide();
    licenceButton->hide();
    notAtStartUpBox->hide();
    connect(continueButton, &QPushButton::clicked, this, [this] {
        leaveStartUpCaption();
        accept();
    });
    connect(notAtStartUpBox, &QCheckBox::toggled, this, &AboutBox::writeStartUpChoice);
    // A bare help in the lambda would name the constructor's parameter, which is not captured;
    // hence this->help.
    connect(licenceButton, &QPushButton::clicked, this,
            [this] { this->help->showTopic(licenceTopic); });
    layOutPanel();

    creditsBox = new CreditsBox(look.makerLogoPath, random, this);

    setCursor(Qt::WaitCursor);
    panel->setCursor(Qt::WaitCursor);
    QTimer::singleShot(pace::interval(startUpMilliseconds), this, &AboutBox::endStartUpPhase);
}

QString AboutBox::aboutCaption() const
{
    return QStringLiteral("Om ") + look.programName;
}

// Works from both ends: logo and texts downwards from the top, buttons and checkbox upwards from
// the bottom, the maker's logo in between. If the texts end at 200, the checkbox starts at 300 and
// the logo is 64 high, it goes to 200 + (100 - 64) / 2 = 218.
void AboutBox::layOutPanel()
{
    panel->setGeometry(
        rect().marginsRemoved(QMargins(panelMargin, panelMargin, panelMargin, panelMargin)));
    const int width = panel->width();
    // Uses the widget's present width, so a widget must have its final size before it is centred.
    auto centre = [width](QWidget *widget, int top) {
        widget->move(width / 2 - widget->width() / 2, top);
    };
    int top = 12;
    centre(productLogo, top);
    top += productLogo->height() + 8;
    for (QLabel *label : {versionLabel, creditLabel, webAddressLabel}) {
        // With the width fixed, adjustSize can change only the height, which sets where the next
        // label starts.
        label->setFixedWidth(width - 8);
        label->adjustSize();
        centre(label, top);
        top += label->height() + 6;
    }
    const int buttonTop = panel->height() - 12 - continueButton->sizeHint().height();
    notAtStartUpBox->adjustSize();
    const int checkBoxTop = buttonTop - 8 - notAtStartUpBox->height();
    centre(notAtStartUpBox, checkBoxTop);
    // The maker's logo takes the room left between the texts and the checkbox.
    centre(makerLogo, top + (checkBoxTop - top - makerLogo->height()) / 2);
    for (QPushButton *button : {continueButton, licenceButton})
        button->resize(button->sizeHint().expandedTo(QSize(100, 0)));
    const int gap = 12;
    // The two buttons are centred as a pair, so both must be resized first. Widths of 100 and 130
    // make 242; in a panel 400 wide they start at 200 - 121 = 79 and 79 + 100 + 12 = 191.
    const int buttonsWidth = continueButton->width() + gap + licenceButton->width();
    continueButton->move(width / 2 - buttonsWidth / 2, buttonTop);
    licenceButton->move(continueButton->x() + continueButton->width() + gap, buttonTop);
}

void AboutBox::endStartUpPhase()
{
    // When showAbout has ended the phase early, the timer's later call stops here and does not
    // move the focus.
    if (!startingUp)
        return;
    startingUp = false;
    unsetCursor();
    panel->unsetCursor();
    continueButton->show();
    licenceButton->show();
    notAtStartUpBox->show();
    makerLogo->pauseKeyboard(false);
    continueButton->setFocus();
}

void AboutBox::leaveStartUpCaption()
{
    setWindowTitle(aboutCaption());
}

void AboutBox::keyPressEvent(QKeyEvent *event)
{
    // Accepting the key without passing it to QDialog keeps Escape from closing the box during the
    // start-up phase.
    if (startingUp) {
        event->accept();
        return;
    }
    // Escape closes the box as "Fortsätt" does; the box must not come back as the start-up box.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        leaveStartUpCaption();
    QDialog::keyPressEvent(event);
}

void AboutBox::showStartUpChoice()
{
    // Without the blocker, setChecked would emit toggled and write the value just read back to the
    // settings.
    const QSignalBlocker quiet(notAtStartUpBox);
    notAtStartUpBox->setChecked(!startUpBoxWanted(look.folders, look.program));
    notAtStartUpBox->setEnabled(true);
    notAtStartUpBox->setToolTip(QString());
}

// Runs on each toggle by the user. After a failed write the tick is put back with signals blocked,
// since another toggled would try to write again. The checkbox then stays disabled until
// showStartUpChoice enables it at the next showing.
void AboutBox::writeStartUpChoice(bool notAtStartUp)
{
    if (writeStartUpBoxWanted(look.folders, look.program, !notAtStartUp))
        return;
    // The working folder cannot be written: the box keeps showing what the settings file says.
    QApplication::beep();
    const QSignalBlocker quiet(notAtStartUpBox);
    notAtStartUpBox->setChecked(!notAtStartUp);
    notAtStartUpBox->setEnabled(false);
    notAtStartUpBox->setToolTip(
        QStringLiteral("Inställningen kan inte sparas i mappen %1.")
            .arg(QDir::toNativeSeparators(look.folders.workDir)));
}

void AboutBox::showEvent(QShowEvent *event)
{
    continueButton->setText(windowTitle() == aboutCaption() ? QStringLiteral("Stäng")
                                                            : QStringLiteral("Fortsätt"));
    showStartUpChoice();
    QDialog::showEvent(event);
    // During the start-up phase the button is still hidden; endStartUpPhase gives it the focus
    // later.
    if (!startingUp)
        continueButton->setFocus();
}

// Centres on the main window or, if the look asks for it or there is no parent, on the primary
// screen. A box of 400 by 300 around the point (960, 540) moves to (760, 390).
void AboutBox::placeBox()
{
    QRect around;
    if (!look.centredOnScreen && parentWidget())
        around = parentWidget()->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        around = screen->availableGeometry();
    if (around.isValid())
        move(around.center() - QPoint(width() / 2, height() / 2));
}

void AboutBox::showAtStartUp()
{
    if (pace::closing())
        return;
    // Only parts that were enabled are noted, so one disabled for another reason stays so
    // afterwards. The guarded pointers turn null if a part is destroyed during the wait.
    QList<QPointer<QWidget>> held;
    if (auto *window = qobject_cast<QMainWindow *>(parentWidget())) {
        for (QWidget *part : {window->menuWidget(), window->centralWidget()}) {
            if (part && part->isEnabled()) {
                part->setEnabled(false);
                held << part;
            }
        }
    }
    setWindowModality(Qt::NonModal);
    placeBox();
    QEventLoop wait;
    // Connected before show so that no ending is missed; accept and reject both emit finished, so
    // endForClosing ends this wait too.
    connect(this, &QDialog::finished, &wait, &QEventLoop::quit);
    show();
    raise();
    activateWindow();
    wait.exec(QEventLoop::DialogExec);
    for (const QPointer<QWidget> &part : held) {
        if (part)
            part->setEnabled(true);
    }
}

void AboutBox::showAbout()
{
    if (pace::closing())
        return;
    // From the menu it is the about box, also when the start-up box was switched off and never
    // shown, and also within the first seconds.
    leaveStartUpCaption();
    endStartUpPhase();
    placeBox();
    exec();
}

void AboutBox::endForClosing()
{
    // The credits box may be waiting in a loop nested inside this box's own, so the inner wait is
    // ended first.
    if (creditsBox->isVisible())
        creditsBox->reject();
    if (isVisible())
        reject();
}

void AboutBox::openCredits()
{
    // The caption is tested, not startingUp: with this option set, the logo opens nothing until
    // the box has been left once or opened from the menu.
    if (look.creditsAfterStartUpOnly && windowTitle() != aboutCaption())
        return;
    creditsBox->showCentredOn(look.creditsCentredOnScreen ? nullptr : this);
}
