/*
 * Edits the introduction text and keeps it within its limits as it changes. The event filter stops
 * the Enter keys before they reach the box, and every other change, typed, pasted or inserted by
 * insertCharacter, arrives in checkText through textChanged. That method either takes the new text
 * as the accepted one or puts the accepted one back, with the reason in hint.
 */
#include "introductiontextdialog.h"

#include "dialogparts.h"
#include "fieldtext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

IntroductionTextDialog::IntroductionTextDialog(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    textBox = new QPlainTextEdit(this);
    textBox->setFixedSize(460, 140);
    textBox->setTabChangesFocus(true);
    textBox->installEventFilter(this);
    layout->addWidget(textBox, 0, Qt::AlignHCenter);
    hint = new QLabel(this);
    layout->addWidget(hint);
    charButton = new QPushButton(QStringLiteral("Välj bokstav / tecken"), this);
    layout->addWidget(charButton, 0, Qt::AlignLeft);
    layout->addLayout(
        dialogButtons(this, okButton, cancelButton, 5, [this](int t) { emit helpRequested(t); }));
    // Without either default role the button is not pressed by an Enter meant for something else
    // in the window.
    okButton->setDefault(false);
    okButton->setAutoDefault(false);
    connect(charButton, &QPushButton::clicked, this,
            &IntroductionTextDialog::characterPickerRequested);
    connect(textBox, &QPlainTextEdit::textChanged, this, &IntroductionTextDialog::checkText);
    makeFixedDialog(this, QStringLiteral("Introduktionstext"));
}

bool IntroductionTextDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == textBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true; // the introduction is one line in the exercise file
    }
    return QDialog::eventFilter(watched, event);
}

void IntroductionTextDialog::checkText()
{
    // setPlainText emits textChanged before it returns, so the restoring below and load would call
    // this method again from within. The flag makes those calls do nothing.
    if (checking)
        return;
    const QString now = textBox->toPlainText();
    QString why;
    // size counts UTF-16 units: 248 pass and 249 are refused, and a character outside the basic
    // plane takes two.
    if (now.size() > maxLength)
        why = QStringLiteral("Introduktionstexten får vara högst %1 tecken.").arg(maxLength);
    else if (const std::optional<char32_t> c =
                 addedRefusedCharacter(accepted, now, FieldKind::Intro))
        why = refusalHint(*c);
    if (why.isEmpty()) {
        accepted = now;
        hint->clear();
        return;
    }
    // Put the last good text back with the caret where the refused input began.
    const int caret = std::min<int>(textBox->textCursor().position(), int(accepted.size()));
    checking = true;
    textBox->setPlainText(accepted);
    QTextCursor cursor = textBox->textCursor();
    // setPlainText moves the caret to the start, so it is set again, never beyond the end of the
    // restored text.
    cursor.setPosition(std::min<int>(caret, int(accepted.size())));
    textBox->setTextCursor(cursor);
    checking = false;
    hint->setText(why);
    QApplication::beep();
}

void IntroductionTextDialog::load(const QString &intro, const QString &face)
{
    QFont font(face);
    font.setPointSize(12);
    textBox->setFont(font);
    // Unguarded, the new text would be checked against the accepted text of the previous load and
    // could be thrown out for it.
    checking = true;
    textBox->setPlainText(intro);
    checking = false;
    accepted = intro;
    hint->clear();
    textBox->moveCursor(QTextCursor::End);
    textBox->setFocus();
}

QString IntroductionTextDialog::text() const
{
    return textBox->toPlainText();
}

void IntroductionTextDialog::insertCharacter(QChar c)
{
    textBox->setFocus();
    textBox->insertPlainText(QString(c));
}
