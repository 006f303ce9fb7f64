// A push button that shows plainly when it has the keyboard focus.
#pragma once

#include <QPushButton>

// Draws the player's focus frame on widget, from inside its paintEvent, when it has the focus.
void drawFocusFrame(QWidget &widget);

// The platform style may draw no focus on a push button, or one too faint to see on the
// player's colours; a learner working with the keyboard alone must see which button Return
// presses.
class FocusFramedButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};
