// The box that shows a word's extra information or its tip.
#pragma once

#include <QDialog>

class HelpWindow;
class QCheckBox;
class QTextEdit;

class WordInfoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WordInfoDialog(HelpWindow *help, QWidget *parent = nullptr);

    // caption is "Extrainformation" or "Tips". Returns the check box "Visa tillgänglig
    // extrainformation" as the learner left it when the box was closed with "Ok", or
    // showExtraInfo unchanged otherwise.
    bool showInfo(const QString &caption, const QString &text, const QString &textFace,
                  const QString &boxFace, bool showExtraInfo);

    QTextEdit *textBox;
    QCheckBox *showExtraInfoBox;
};
