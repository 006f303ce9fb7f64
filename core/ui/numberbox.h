// The number boxes of the settings dialogs in both programs.
#pragma once

class QSpinBox;
class QWidget;

// A box for whole numbers from minimum to maximum. A number typed outside the range, or an
// emptied box, becomes the nearest allowed value when the box is left or Enter is pressed: what
// the user typed last counts, not the value before it.
QSpinBox *newNumberBox(int minimum, int maximum, QWidget *parent);
