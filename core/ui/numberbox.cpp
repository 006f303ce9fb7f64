#include "numberbox.h"

#include "pace.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

// Long enough to be read, short enough not to linger over the next box.
constexpr int noticeMilliseconds = 8000;

} // namespace

NumberBox::NumberBox(int minimum, int maximum, QWidget *parent)
    : QSpinBox(parent)
    , notice(new QLabel(this))
    , noticeTimer(new QTimer(this))
{
    setRange(minimum, maximum);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // A window of its own, so that it may lie over the dialog's edge and beyond.
    notice->setWindowFlags(Qt::ToolTip);
    notice->setForegroundRole(QPalette::ToolTipText);
    notice->setBackgroundRole(QPalette::ToolTipBase);
    notice->setAutoFillBackground(true);
    notice->setFrameStyle(QFrame::Box | QFrame::Plain);
    notice->setMargin(3);
    noticeTimer->setSingleShot(true);
    connect(noticeTimer, &QTimer::timeout, this, &NumberBox::hideNotice);
    connect(lineEdit(), &QLineEdit::textEdited, this, &NumberBox::hideNotice);
}

QString NumberBox::noticeText() const
{
    return notice->isVisible() ? notice->text() : QString();
}

void NumberBox::fixup(QString &input) const
{
    QString digits = input;
    digits.remove(prefix());
    digits.remove(suffix());
    bool isNumber = false;
    const int typed = locale().toInt(digits.trimmed(), &isNumber);
    if (isNumber && typed < minimum())
        tellRaised(QString::number(typed));
    QSpinBox::fixup(input);
}

void NumberBox::tellRaised(const QString &typed) const
{
    const QString least = QString::number(minimum());
    notice->setText(QStringLiteral("Det minsta talet här är %1, så %2 blev %1.").arg(least, typed));
    notice->adjustSize();
    notice->move(noticePlace());
    notice->show();
    notice->raise();
    noticeTimer->start(pace::interval(noticeMilliseconds));
}

QPoint NumberBox::noticePlace() const
{
    // Beside the box, where it covers no other box of the dialog (the one below has just taken
    // the focus); where the screen has no room beside, above the box, kept on the screen.
    const QPoint beside = mapToGlobal(QPoint(width() + 4, (height() - notice->height()) / 2));
    const QScreen *shownOn = screen();
    if (!shownOn)
        return beside;
    const QRect room = shownOn->availableGeometry();
    if (beside.x() + notice->width() <= room.right())
        return beside;
    QPoint place = mapToGlobal(QPoint(width() - notice->width(), -notice->height() - 2));
    if (place.y() < room.top())
        place.setY(mapToGlobal(QPoint(0, height() + 2)).y());
    place.setX(
        std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - notice->width())));
    return place;
}

void NumberBox::hideNotice()
{
    notice->hide();
}

void NumberBox::hideEvent(QHideEvent *event)
{
    hideNotice();
    QSpinBox::hideEvent(event);
}

QSpinBox *newNumberBox(int minimum, int maximum, QWidget *parent)
{
    return new NumberBox(minimum, maximum, parent);
}
