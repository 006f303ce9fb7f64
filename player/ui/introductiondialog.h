// The box that shows the exercise's introduction text.
#pragma once

#include <QDialog>

class HelpWindow;
class QTextEdit;

class IntroductionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit IntroductionDialog(HelpWindow *help, QWidget *parent = nullptr);
    void showIntro(const QString &text, const QString &face);

    QTextEdit *textBox;
};
