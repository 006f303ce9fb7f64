// What the exercise printout writes beside each word: its clue, its sound's or its picture's
// file name.
#pragma once

#include "printlayout.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

class PrintChoiceDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PrintChoiceDialog(QWidget *parent = nullptr);

    // "Ledtrådar" is chosen each time; "Ljud" and "Bilder" only when some word has one.
    void activate(bool hasSound, bool hasPicture);
    PrintChoice choice() const;

    QRadioButton *cluesButton;
    QRadioButton *soundsButton;
    QRadioButton *picturesButton;
    QPushButton *okButton;
    QPushButton *cancelButton;

signals:
    void helpRequested(int topic);
};
