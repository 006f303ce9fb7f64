// The exercise's introduction text, one line of at most 248 characters.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class IntroductionTextDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int maxLength = 248;

    explicit IntroductionTextDialog(QWidget *parent = nullptr);

    // On activation: the text, in the face given, with the focus.
    void load(const QString &intro, const QString &face);
    QString text() const;
    // At the caret, replacing a selection, with the checks typing gets.
    void insertCharacter(QChar c);

    QPlainTextEdit *textBox;
    QLabel *hint; // why a key was refused
    QPushButton *charButton; // "Välj bokstav / tecken"
    QPushButton *okButton;
    QPushButton *cancelButton;

signals:
    void helpRequested(int topic);
    void characterPickerRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkText();
    QString accepted; // the text as it last passed the checks
    bool checking = false;
};
