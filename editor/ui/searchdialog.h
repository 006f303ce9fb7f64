// "Sök": the search string, in capitals, and the field to look in. Created once; it keeps the
// chosen field between searches.
#pragma once

#include "wordsearch.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QLineEdit;
class QPushButton;

class SearchDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SearchDialog(QWidget *parent);

    // Shows text in the box, with the focus there, before the dialog is shown.
    void activate(const QString &text);
    QString searchText() const;
    SearchField field() const;

    QLineEdit *textBox;
    QButtonGroup *fieldButtons; // ids are the SearchField values
    QPushButton *searchButton; // "Sök nu"
    QPushButton *cancelButton;
    // How the dialog tells that it cannot search yet; the system's beep unless replaced.
    std::function<void()> beep;

signals:
    void helpRequested(int topic);

private:
    // Closes with OK only with a search string and a field; else a beep and the box's focus.
    void searchNow();
    void showInCapitals(const QString &typed);
};
