// "Vem övar?": who is practising, so that several children sharing one account each keep a
// history, words due and progress of their own. The name is also the one printouts carry.
#pragma once

#include <QDialog>

#include <optional>

class HelpWindow;
class QLineEdit;
class QPushButton;

class LearnerDialog : public QDialog
{
    Q_OBJECT

public:
    LearnerDialog(HelpWindow *help, QWidget *parent = nullptr);

    // Shows the name in use and asks for another; the tidied name on OK, nothing when cancelled.
    std::optional<QString> askName(const QString &current);

    QLineEdit *nameBox;
    QPushButton *okButton, *cancelButton, *helpButton;
};
