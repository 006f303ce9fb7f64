// The question when a word is typed twice: change it or keep it.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class DuplicateWordDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DuplicateWordDialog(QWidget *parent = nullptr);
    void setWord(const QString &word);

    QLabel *wordLabel;
    QPushButton *changeButton; // "Ändra ordet"
    QPushButton *keepButton; // "Behåll ordet"
};
