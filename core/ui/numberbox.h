// The number boxes of the settings dialogs in both programs.
#pragma once

#include <QSpinBox>

class QLabel;
class QTimer;

// A box for whole numbers from minimum to maximum. A number typed outside the range, or an
// emptied box, becomes the nearest allowed value when the box is left or Enter is pressed: what
// the user typed last counts, not the value before it. A typed number below the least value is
// told at once, in a short line beside the box, so that the change is not a silent one.
class NumberBox : public QSpinBox
{
    Q_OBJECT

public:
    NumberBox(int minimum, int maximum, QWidget *parent);

    // The line beside the box while it is shown, "" while it is not.
    QString noticeText() const;

protected:
    void fixup(QString &input) const override;
    void hideEvent(QHideEvent *event) override;

private:
    void tellRaised(const QString &typed) const;
    // Where the line goes on the screen.
    QPoint noticePlace() const;
    void hideNotice();

    QLabel *notice;
    QTimer *noticeTimer; // hides the line again
};

QSpinBox *newNumberBox(int minimum, int maximum, QWidget *parent);
