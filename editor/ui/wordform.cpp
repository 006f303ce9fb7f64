// The word form: its boxes, list and count over the working store, and the keys and focus
// moves that write a word back, move on and refuse what the exercise file cannot carry.
#include "wordform.h"

#include "editordocument.h"
#include "fieldtext.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace {

constexpr int fieldWord = 1;
constexpr int fieldClue = 2;
constexpr int fieldExtra = 3;
constexpr int fieldTip = 4;
constexpr int wordLimit = 23;
constexpr int textLimit = 250;

// Refuses typed or pasted characters the exercise file cannot carry in the box's field.
class FieldValidator : public QValidator
{
public:
    FieldValidator(QLineEdit *box, FieldKind kind, std::function<void(char32_t)> refused)
        : QValidator(box)
        , kind(kind)
        , refused(std::move(refused))
    {
        // By the time validate() runs the box already holds the new text, so the text it held
        // before is kept here.
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { before = text; });
    }

    State validate(QString &input, int &position) const override
    {
        // Pasted text may hold a letter and its dots as two characters; the box takes the one
        // letter a keyboard gives, so that the word is the same word when typed.
        const QString composed = composedText(input);
        if (composed != input) {
            position = std::clamp<int>(position - int(input.size() - composed.size()), 0,
                                       int(composed.size()));
            input = composed;
        }
        if (const std::optional<char32_t> c = addedRefusedCharacter(before, input, kind)) {
            refused(*c);
            return Invalid;
        }
        return Acceptable;
    }

private:
    FieldKind kind;
    std::function<void(char32_t)> refused;
    QString before;
};

} // namespace

WordForm::WordForm(EditorDocument &document, QWidget *area, std::function<bool()> showsNoMedia)
    : document(document)
    , showsNoMedia(std::move(showsNoMedia))
{
    wordBox = fieldBox(area, wordLimit);
    clueBox = fieldBox(area, textLimit);
    extraInfoBox = fieldBox(area, textLimit);
    tipBox = fieldBox(area, textLimit);
    const std::pair<QLineEdit *, FieldKind> kinds[] = {{wordBox, FieldKind::Word},
                                                       {clueBox, FieldKind::Text},
                                                       {extraInfoBox, FieldKind::Text},
                                                       {tipBox, FieldKind::Text}};
    for (const auto &[box, kind] : kinds)
        box->setValidator(
            new FieldValidator(box, kind, [this](char32_t c) { refuseCharacter(c); }));
    wordBox->setMaximumWidth(320);

    wordList = new QListWidget(area);
    wordList->setEnabled(false);
    wordList->setUniformItemSizes(true);
    wordList->installEventFilter(this);
    connect(wordList, &QListWidget::itemPressed, this, [this] { goToSelectedWord(0); });

    wordCountLabel = new QLabel(QStringLiteral("Antal ord: 0"), area);
    nextWordButton = new QPushButton(QStringLiteral("Nästa ord"), area);
    insertWordButton = new QPushButton(QStringLiteral("Skjut in ord"), area);
    deleteWordButton = new QPushButton(QStringLiteral("Radera ord"), area);
    connect(nextWordButton, &QPushButton::clicked, this, &WordForm::nextWord);
    connect(insertWordButton, &QPushButton::clicked, this, &WordForm::insertWord);
    connect(deleteWordButton, &QPushButton::clicked, this, &WordForm::deleteWord);
}

QLineEdit *WordForm::fieldBox(QWidget *area, int maxLength)
{
    auto *box = new QLineEdit(area);
    box->setMaxLength(maxLength);
    box->installEventFilter(this);
    return box;
}

// ---- The store ----

bool WordForm::writeBoxesToStore()
{
    if (document.closedDown)
        return false; // the window was closed during a dialog: its files are gone
    WordRecord &record = document.currentRecord;
    document.flags = PresenceFlags{!record.clue.isEmpty(), !record.tip.isEmpty(),
                                   !record.soundFile.isEmpty(), !record.pictureFile.isEmpty()};
    record.word = wordBox->text();
    record.clue = clueBox->text();
    record.extraInfo = extraInfoBox->text();
    record.tip = tipBox->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = document.store.storeRecord(document.currentIndex, record, document.flags);
    QApplication::restoreOverrideCursor();
    if (!ok)
        document.reportStoreFailure();
    return ok;
}

void WordForm::loadRecord(int index)
{
    document.currentRecord = document.store.loadRecord(index);
}

void WordForm::showRecord()
{
    // A text longer than its box's limit (from a file made elsewhere) is shown whole: the box
    // would cut it, and the next write-back would store the cut text.
    const auto show = [](QLineEdit *box, const QString &text, int limit) {
        box->setMaxLength(std::max<int>(limit, int(text.size())));
        box->setText(text);
        box->setCursorPosition(0); // a long text shows its beginning, not its end
    };
    const WordRecord &record = document.currentRecord;
    show(wordBox, record.word, wordLimit);
    show(clueBox, record.clue, textLimit);
    show(extraInfoBox, record.extraInfo, textLimit);
    show(tipBox, record.tip, textLimit);
    emit recordShown();
}

void WordForm::showWordAt(int index)
{
    document.currentIndex = index;
    loadRecord(index);
    showRecord();
    selectCurrentRow();
}

void WordForm::moveToWord(int index)
{
    showWordAt(index);
    emit movedToAnotherWord();
}

void WordForm::selectCurrentRow()
{
    const int current = document.currentIndex;
    wordList->setCurrentRow(current < wordList->count() ? current : -1);
}

void WordForm::countListedWords()
{
    int count = 0;
    for (int i = 0; i < wordList->count(); ++i)
        count += !wordList->item(i)->text().isEmpty();
    document.wordCount = count;
}

void WordForm::showWordCount()
{
    wordCountLabel->setText(QStringLiteral("Antal ord: ") + QString::number(document.wordCount));
}

void WordForm::clearRecordBoxes()
{
    for (QLineEdit *box : {wordBox, clueBox, extraInfoBox, tipBox})
        box->clear();
    wordBox->setMaxLength(wordLimit);
    for (QLineEdit *box : {clueBox, extraInfoBox, tipBox})
        box->setMaxLength(textLimit);
    document.currentRecord.soundFile.clear();
    document.currentRecord.pictureFile.clear();
    emit recordShown(); // with no sound and no picture
}

// List item i shows the word of store record i, empty words included, on every path.
void WordForm::fillListFromStore()
{
    QStringList words;
    for (const WordRecord &r : document.store.records())
        words << r.word;
    wordList->clear();
    wordList->addItems(words); // in one insertion: one at a time grows with the square
    wordList->setEnabled(wordList->count() > 0);
    countListedWords();
    showWordCount();
    wordList->scrollToTop();
}

void WordForm::clearList()
{
    wordList->clear();
    wordList->setEnabled(false);
}

void WordForm::focusWordBoxAfresh()
{
    wordBox->setFocus();
    textAtEnter = wordBox->text(); // also when the box had the focus already
}

const QLineEdit *WordForm::focusedBox() const
{
    // The window's own focus, which a dialog that is still closing (or any other window) has
    // not taken away: the box the teacher comes back to.
    const QWidget *focused = wordBox->window()->focusWidget();
    for (const QLineEdit *box : {wordBox, clueBox, extraInfoBox, tipBox}) {
        if (focused == box)
            return box;
    }
    return nullptr;
}

bool WordForm::focusedFieldChanged() const
{
    const QLineEdit *box = focusedBox();
    return box && box->text() != textAtEnter;
}

void WordForm::markFocusedBoxSaved()
{
    if (const QLineEdit *box = focusedBox())
        textAtEnter = box->text();
}

void WordForm::applyExerciseFonts()
{
    const auto apply = [this](QWidget *w, QChar place) {
        const ExerciseSettings &settings = document.settings;
        QFont font(settings.usesExerciseFont(place) ? settings.fontName
                                                    : document.folders.basefont);
        font.setPointSize(12);
        if (w->font() != font)
            w->setFont(font); // a new font lays a long word list out again
    };
    apply(wordBox, u'O');
    apply(wordList, u'O');
    apply(clueBox, u'L');
    apply(extraInfoBox, u'M');
    apply(tipBox, u'T');
}

// ---- Moving between words ----

void WordForm::nextWord()
{
    countListedWords();
    if (wordBox->text().isEmpty()) {
        wordBox->setFocus();
        return;
    }
    int &current = document.currentIndex;
    if (current >= wordList->count()) {
        wordList->addItem(wordBox->text());
        countListedWords();
        wordList->setEnabled(true);
        showWordCount();
    } else {
        wordList->item(current)->setText(wordBox->text());
        countListedWords();
        showWordCount();
    }
    if (!writeBoxesToStore())
        return;
    ++current;
    selectCurrentRow();
    if (current >= wordList->count()) {
        clearRecordBoxes();
    } else {
        loadRecord(current);
        showRecord();
    }
    emit movedToAnotherWord();
    wordBox->setFocus();
}

void WordForm::insertWord()
{
    if (!writeBoxesToStore())
        return;
    const int current = document.currentIndex;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = document.store.insertEmpty(current);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        document.reportStoreFailure();
        return;
    }
    wordList->insertItem(current, QString());
    wordList->setEnabled(true);
    countListedWords();
    showWordCount();
    loadRecord(current);
    showRecord();
    wordList->setCurrentRow(current);
    wordBox->setFocus();
}

void WordForm::deleteWord()
{
    const int current = document.currentIndex;
    if (!writeBoxesToStore() || current >= wordList->count())
        return; // the new-word position has nothing to delete
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = document.store.remove(current);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        document.reportStoreFailure();
        return;
    }
    delete wordList->takeItem(current);
    countListedWords();
    showWordCount();
    document.changed = true;
    loadRecord(current);
    showRecord();
    selectCurrentRow();
    wordBox->setFocus();
}

void WordForm::undoLastChange()
{
    if (!writeBoxesToStore()) // what was typed and not stored yet becomes the last change
        return;
    if (!document.store.canUndo()) {
        document.prompts->beep();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<int> index = document.store.undo();
    QApplication::restoreOverrideCursor();
    showListAfterStep(index);
}

void WordForm::redoLastChange()
{
    // Something typed and not stored yet is a new change: nothing undone follows it any more.
    if (!writeBoxesToStore())
        return;
    if (!document.store.canRedo()) {
        document.prompts->beep();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<int> index = document.store.redo();
    QApplication::restoreOverrideCursor();
    showListAfterStep(index);
}

void WordForm::showListAfterStep(std::optional<int> index)
{
    if (!index) {
        document.reportStoreFailure();
        return;
    }
    document.changed.followWordList(document.store.atResetContent());
    fillListFromStore();
    showWordAt(std::min(*index, int(wordList->count())));
    focusWordBoxAfresh(); // the word shown now is as stored: nothing typed to check on leaving
    emit movedToAnotherWord();
}

void WordForm::goToSelectedWord(int key)
{
    if (!writeBoxesToStore()) {
        if (!document.closedDown) // the word that could not be stored stays the one being edited
            selectCurrentRow();
        return;
    }
    document.currentIndex = std::max(0, wordList->currentRow());
    loadRecord(document.currentIndex);
    showRecord();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        wordBox->setFocus();
    emit movedToAnotherWord();
}

// ---- The field boxes ----

bool WordForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == wordList
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat())
            return false;
        if (event->type() == QEvent::KeyPress) {
            keyPressedInList = key->key();
            return false;
        }
        // Only a key pressed in the list moves: the release of a key that closed a message box
        // (Return, Escape) would otherwise try again what the box told had failed, and raise
        // the box once more.
        if (std::exchange(keyPressedInList, 0) == key->key())
            goToSelectedWord(key->key());
        return false;
    }
    const int field = watched == wordBox ? fieldWord
        : watched == clueBox             ? fieldClue
        : watched == extraInfoBox        ? fieldExtra
        : watched == tipBox              ? fieldTip
                                         : 0;
    if (field == 0)
        return QObject::eventFilter(watched, event);

    // Moving between the window and other windows (a dialog, a menu) is no entering or leaving.
    const auto between = [](QEvent *e) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
        return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    };
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Ctrl+Z undoes typing in the box while the box has typing to undo; after that it
        // undoes the last change of the word list.
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Undo)
            && !boxOfField(field)->isUndoAvailable())
            return true;
        // Redo the same way: the box's own first, then the word list's.
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Redo)
            && !boxOfField(field)->isRedoAvailable())
            return true;
        break;
    case QEvent::FocusIn:
        if (!between(event))
            fieldEnter(field);
        break;
    case QEvent::FocusOut:
        if (!between(event))
            fieldExit(field);
        break;
    case QEvent::KeyPress:
        return fieldKeyPress(field, static_cast<QKeyEvent *>(event));
    default:
        break;
    }
    return false;
}

QLineEdit *WordForm::boxOfField(int field) const
{
    const std::array<QLineEdit *, 5> boxes = {nullptr, wordBox, clueBox, extraInfoBox, tipBox};
    return field >= 0 && field < int(boxes.size()) ? boxes[field] : nullptr;
}

void WordForm::fieldEnter(int field)
{
    activeField = field;
    textAtEnter = boxOfField(field)->text();
}

void WordForm::focusWordBoxAtStartUp()
{
    // Whether the focus-in arrives now or only once the window is activated depends on how fast
    // the window manager is; either way the teacher has entered no box yet.
    wordBox->setFocus();
    activeField = 0;
}

void WordForm::insertPickedCharacter(QChar c)
{
    // The box with the focus is the one typed in last: it may have got the focus as the window
    // came up, which counts as no entering.
    const QWidget *focused = wordBox->window()->focusWidget();
    for (int field = fieldWord; field <= fieldTip; ++field) {
        if (boxOfField(field) == focused && activeField != field)
            fieldEnter(field);
    }
    QLineEdit *box = boxOfField(activeField);
    if (!box)
        return;
    // A box the teacher had left is entered again, so that leaving it counts the insertion as
    // a change.
    if (box != focused) {
        box->setFocus();
        fieldEnter(activeField);
    }
    box->insert(QString(c));
}

void WordForm::fieldExit(int field)
{
    if (field == fieldWord) {
        leaveWordBox();
        return;
    }
    const QLineEdit *box = field == fieldClue ? clueBox
        : field == fieldExtra                 ? extraInfoBox
                                              : tipBox;
    if (box->text() != textAtEnter)
        document.changed = true;
}

void WordForm::leaveWordBox()
{
    const QString word = wordBox->text();
    const bool othersEmpty = clueBox->text().isEmpty() && extraInfoBox->text().isEmpty()
        && tipBox->text().isEmpty() && showsNoMedia();
    if (!word.isEmpty() && othersEmpty) {
        // One pass over the store finds every earlier copy of the word.
        for (int i : document.store.indexesOfWord(word, wordList->count())) {
            if (i == document.currentIndex)
                continue;
            const bool change = document.prompts->changeDuplicate(word);
            if (document.closedDown)
                return;
            if (change) {
                wordBox->setFocus();
                // After the box has finished losing the focus, which clears a selection.
                QTimer::singleShot(0, wordBox, [box = wordBox] { box->selectAll(); });
                return;
            }
            clueBox->setFocus();
        }
    }
    if (word != textAtEnter)
        document.changed = true;
    const int current = document.currentIndex;
    if (current >= wordList->count()) {
        // A word box left empty at the new-word position lists nothing: there is no word yet.
        if (!word.isEmpty()) {
            wordList->setEnabled(true);
            wordList->addItem(word);
        }
    } else {
        wordList->item(current)->setText(word);
    }
    countListedWords();
    showWordCount();
}

bool WordForm::fieldKeyPress(int field, QKeyEvent *key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool typed = enter || !key->text().isEmpty();
    if (!typed || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    const bool wordEmpty = wordBox->text().isEmpty();
    if (field == fieldWord) {
        if (enter && !wordEmpty) {
            clueBox->setFocus();
            return true;
        }
        return false;
    }
    if (wordEmpty) {
        wordBox->setFocus(); // a record begins with its word
        return true;
    }
    if (!enter)
        return false;
    if (field == fieldClue)
        extraInfoBox->setFocus();
    else if (field == fieldExtra)
        tipBox->setFocus();
    else
        nextWord();
    return true;
}

void WordForm::refuseCharacter(char32_t c)
{
    QApplication::beep();
    emit characterRefused(refusalHint(c));
}
