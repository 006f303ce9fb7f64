/*
 * Asks for a search string and the field to search, and closes with OK only when both are given.
 * The caller runs activate before showing the dialog and reads searchText and field after it is
 * accepted. Text is put in capitals both when activate sets it and while the user types. The
 * search itself is not done here. The chosen field lives in the button group and activate leaves
 * it alone, so it carries over to the next search.
 */
#include "searchdialog.h"

#include "dialogparts.h"
#include "helpwindow.h"
#include "textcase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int helpTopic = 24;

} // namespace

SearchDialog::SearchDialog(QWidget *parent)
    : QDialog(parent)
    , beep([] { QApplication::beep(); })
{
    textBox = new QLineEdit(this);
    auto *textLabel = new QLabel(QStringLiteral("Söksträng:"), this);
    textLabel->setBuddy(textBox);

    auto *fields = new QGroupBox(QStringLiteral(" Sök "), this);
    auto *fieldLayout = new QVBoxLayout(fields);
    fieldButtons = new QButtonGroup(this);
    const QStringList names = {
        QStringLiteral("Ord"),  QStringLiteral("Ledtrådar"), QStringLiteral("Extra information"),
        QStringLiteral("Tips"), QStringLiteral("Ljud"),      QStringLiteral("Bilder")};
    // A button's id is its place in names, and field casts that id straight to SearchField. The
    // names must therefore stand in the order of the enum's values, or another field than the one
    // shown is searched.
    for (int id = 0; id < names.size(); ++id) {
        auto *button = new QRadioButton(names.at(id), fields);
        fieldButtons->addButton(button, id);
        fieldLayout->addWidget(button);
    }
    fieldButtons->button(int(SearchField::Word))->setChecked(true);

    // The note keeps its lines as they have always been broken.
    auto *note = new QLabel(QStringLiteral("Efter första \nsökningen kan \ndu använda F3 \nför att "
                                           "söka \nnästa ord med \nsamma \nsöksträng."),
                            this);
    note->setAlignment(Qt::AlignCenter);

    searchButton = new QPushButton(QStringLiteral("Sök nu"), this);
    cancelButton = new QPushButton(QStringLiteral("Avbryt"), this);
    auto *help = new QPushButton(QStringLiteral("Hjälp"), this);
    searchButton->setDefault(true);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(searchButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(help);
    buttons->addStretch();

    auto *left = new QVBoxLayout;
    left->addWidget(textLabel);
    left->addWidget(textBox);
    left->addWidget(fields);
    auto *right = new QVBoxLayout;
    right->addLayout(buttons);
    right->addWidget(note);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
    makeFixedDialog(this, QStringLiteral("Sök"));

    // textEdited is sent for the user's typing but not for setText, so showInCapitals can set the
    // text without calling itself again.
    connect(textBox, &QLineEdit::textEdited, this, &SearchDialog::showInCapitals);
    // Enter in the box reaches "Sök nu" as the default button; a second handler for it here
    // would search, or beep, twice.
    connect(searchButton, &QPushButton::clicked, this, &SearchDialog::searchNow);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(helpTopic); });
    pressHelpButtonOnF1(help);
}

void SearchDialog::activate(const QString &text)
{
    textBox->setText(upperSameLength(text));
    // With the old string selected, the first key typed replaces it.
    textBox->selectAll();
    textBox->setFocus();
}

QString SearchDialog::searchText() const
{
    return textBox->text();
}

SearchField SearchDialog::field() const
{
    // checkedId is -1 when no button is checked; searchNow does not accept the dialog in that
    // case.
    return SearchField(fieldButtons->checkedId());
}

void SearchDialog::showInCapitals(const QString &typed)
{
    const int caret = textBox->cursorPosition();
    textBox->setText(upperSameLength(typed));
    textBox->setCursorPosition(caret); // the same length, so the caret stays where it was
}

void SearchDialog::searchNow()
{
    // The text is not trimmed, so a single space counts as a search string. The focus goes back to
    // the box whichever part is lacking.
    if (textBox->text().isEmpty() || fieldButtons->checkedId() < 0) {
        textBox->setFocus();
        beep();
        return;
    }
    accept();
}
