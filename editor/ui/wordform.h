// The word form of the editor: the word, clue, extra information and tip boxes, the word list
// and the word count, kept in step with the working store as the teacher types, moves between
// words, inserts and deletes them.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

struct EditorDocument;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

class WordForm : public QObject
{
    Q_OBJECT

public:
    // The controls are made as children of area; the window lays them out. showsNoMedia tells
    // whether the sound and picture rows are empty: only a word with nothing else in its record
    // is looked for among the earlier words.
    WordForm(EditorDocument &document, QWidget *area, std::function<bool()> showsNoMedia);

    QLineEdit *wordBox;
    QLineEdit *clueBox;
    QLineEdit *extraInfoBox;
    QLineEdit *tipBox;
    QListWidget *wordList;
    QLabel *wordCountLabel; // "Antal ord: "
    QPushButton *nextWordButton;
    QPushButton *insertWordButton;
    QPushButton *deleteWordButton;

    // Writes the boxes' record to the store at the current index; false (and the teacher told)
    // when it could not be written, so that the command stops and the boxes keep what was typed.
    bool writeBoxesToStore();
    void loadRecord(int index);
    void showRecord();
    // Makes index the current word: loads it, shows it and selects it in the list.
    void showWordAt(int index);
    // The same, as the teacher moving to another word: a sound of the old word stops.
    void moveToWord(int index);
    void clearRecordBoxes();
    void fillListFromStore();
    void clearList();
    void countListedWords();
    void showWordCount();
    // The word box takes the focus, and what it shows counts as not yet edited.
    void focusWordBoxAfresh();
    // Whether the box with the focus holds an edit that has not reached the store.
    bool focusedFieldChanged() const;
    // What the focused box holds has been saved: it is no longer an unsaved edit.
    void markFocusedBoxSaved();
    // The field box that has the window's focus, if any.
    const QLineEdit *focusedBox() const;
    void applyExerciseFonts();
    // A character from the character picker, for the field box that last had the focus: at its
    // caret, replacing a selection, refused and limited as typing is. Nothing when no field box
    // has had the focus yet.
    void insertPickedCharacter(QChar c);
    // The word box gets the focus as the window comes up; that is no entering of a field box.
    void focusWordBoxAtStartUp();

public slots:
    void nextWord();
    void insertWord();
    void deleteWord();
    // Puts the word list back as it was before its last change (a word changed, added, inserted
    // or deleted; what was typed in the boxes since counts as one) and shows the word that
    // change concerned.
    void undoLastChange();
    // Makes again the change that the last undo took back, until another change is made.
    void redoLastChange();
    // After a key in the list (0 for a click): the selected word becomes the current one.
    void goToSelectedWord(int key);

signals:
    // The current record is shown in the boxes: its sound and picture are to be shown with it.
    void recordShown();
    // The teacher has moved on to another word: a sound still playing belongs to the old one.
    void movedToAnotherWord();
    void characterRefused(const QString &hint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *fieldBox(QWidget *area, int maxLength);
    void selectCurrentRow();
    QLineEdit *boxOfField(int field) const;
    void fieldEnter(int field);
    void fieldExit(int field);
    void leaveWordBox();
    bool fieldKeyPress(int field, QKeyEvent *key);
    void refuseCharacter(char32_t c);
    // Shows the word list after an undo or redo that gave index, or tells why there was none.
    void showListAfterStep(std::optional<int> index);

    EditorDocument &document;
    std::function<bool()> showsNoMedia;
    QString textAtEnter;
    int activeField = 0;
    int keyPressedInList = 0; // the key whose release moves to the word it selected
};
