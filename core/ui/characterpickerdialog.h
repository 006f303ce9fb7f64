// "Välj bokstav / tecken": a grid of 3,200 characters in the exercise's face, for inserting a
// character the keyboard may not offer. Made once and reused, so that it opens on the cell the
// user took last time.
#pragma once

#include <QDialog>

#include <optional>

class CharacterGridView;
class QLabel;
class QPushButton;

class CharacterPickerDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Placement {
        OnOpener, // centred on the window that opened it
        OnScreen, // centred on the screen
    };

    // "Hjälp" and F1 ask for helpTopic.
    CharacterPickerDialog(int helpTopic, Placement placement, QWidget *parent = nullptr);

    // Shows the grid in face at 16 points and waits; the picked character, or nothing after
    // "Avbryt". opener is the window it is centred on (the parent when null).
    std::optional<QChar> pick(const QString &face, QWidget *opener = nullptr);

    // The code accepted last (32 to 3231, never the barred one), 0 before the first.
    int pickedCode() const { return picked; }

    CharacterGridView *grid;
    QLabel *prompt; // "Välj det tecken du vill infoga:"
    QPushButton *okButton;
    QPushButton *cancelButton;
    QPushButton *helpButton;

signals:
    void helpRequested(int topic);

private:
    void acceptCurrentCell();
    void fitToScreen(QWidget *opener);

    int picked = 0;
    // What this opening accepted: a plain accept() from outside picks nothing.
    std::optional<QChar> pickedNow;
    Placement placement;
};
