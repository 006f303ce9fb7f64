#include "numberbox.h"

#include <QSpinBox>

QSpinBox *newNumberBox(int minimum, int maximum, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    return box;
}
