// The dialogs that edit what is not a word record: the exercise settings (Tinst), the exercise
// font and where it is used (Tgetfont), and the introduction text (Tintro).
#pragma once

#include "editorprompts.h"
#include "exercise.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The player has dialogs of the same names.
namespace veltrako {

class Tinst : public QDialog
{
    Q_OBJECT

public:
    explicit Tinst(QWidget *parent = nullptr);

    // On activation: every control from the settings, the word count in the words box.
    void load(const ExerciseSettings &settings, const SettingsView &view);
    // "Ok": every control into the settings.
    void store(ExerciseSettings &settings) const;

    QLabel *exerciseLabel;
    QSpinBox *wordsBox;
    QSpinBox *attemptsBox;
    QSpinBox *goalBox;
    QCheckBox *showFirstBox;
    QCheckBox *showCluesBox;
    QCheckBox *showLengthBox;
    QCheckBox *allCapitalsBox;
    QCheckBox *allowTipsBox;
    QCheckBox *lockedBox;
    QRadioButton *randomButton;
    QRadioButton *sortedButton;
    QButtonGroup *pressureGroup; // ids 0..3
    QPushButton *okButton;
    QPushButton *cancelButton;

signals:
    void helpRequested(int topic);
};

class Tgetfont : public QDialog
{
    Q_OBJECT

public:
    explicit Tgetfont(QWidget *parent = nullptr);

    // The faces the list offers: every installed face but the old system faces, sorted.
    static QStringList listedFaces(const QStringList &families);

    // On activation: the places ticked, the list filled and scrolled to fontName.
    void load(const QString &fontName, const QString &fontPlaces);
    QString chosenFont() const { return chosen; }
    // The letters of the ticked places in the order O, L, M, T, I.
    QString places() const;

    QListWidget *fontList;
    QLineEdit *sample;
    std::array<QCheckBox *, 5> placeBoxes{};
    QPushButton *okButton;
    QPushButton *cancelButton;

signals:
    void helpRequested(int topic);

private:
    void choose(const QString &face);
    QString chosen;
};

class Tintro : public QDialog
{
    Q_OBJECT

public:
    static constexpr int maxLength = 248;

    explicit Tintro(QWidget *parent = nullptr);

    // On activation: the text, in the face given, with the focus.
    void load(const QString &intro, const QString &face);
    QString text() const;

    QPlainTextEdit *Memo1;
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

} // namespace veltrako
