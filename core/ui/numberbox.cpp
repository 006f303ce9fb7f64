#include "numberbox.h"

#include "pace.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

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
    // A window of its own, so that it lies over whatever is under the box in any dialog.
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
    notice->move(mapToGlobal(QPoint(0, height() + 2)));
    notice->show();
    notice->raise();
    noticeTimer->start(pace::interval(noticeMilliseconds));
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
