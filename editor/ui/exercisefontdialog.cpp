/*
 * Lets the teacher pick a font and tick where the player uses it. load fills the dialog from the
 * exercise's values each time it is shown; after that, clicks and moves in the list go through
 * choose, which keeps the face and redraws the sample. Nothing is written back from here: the
 * caller reads chosenFont and places.
 */
#include "exercisefontdialog.h"

#include "dialogparts.h"
#include "exercise.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

ExerciseFontDialog::ExerciseFontDialog(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QHBoxLayout(this);
    fontList = new QListWidget(this);
    fontList->setMinimumSize(220, 300);
    layout->addWidget(fontList);

    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Exempel:"), this));
    sample = new QLineEdit(this);
    sample->setReadOnly(true);
    sample->setMinimumWidth(260);
    right->addWidget(sample);
    auto *places = new QGroupBox(QStringLiteral("Använd fonten i:"), this);
    auto *placesLayout = new QVBoxLayout(places);
    const QStringList names = {QStringLiteral("Ord"), QStringLiteral("Ledtråd"),
                               QStringLiteral("Extra-info"), QStringLiteral("Tips text"),
                               QStringLiteral("Introduktionstext")};
    for (int i = 0; i < 5; ++i) {
        placeBoxes[i] = new QCheckBox(names[i], places);
        placesLayout->addWidget(placeBoxes[i]);
    }
    right->addWidget(places);
    right->addStretch();
    right->addLayout(
        dialogButtons(this, okButton, cancelButton, 25, [this](int t) { emit helpRequested(t); }));
    layout->addLayout(right);

    connect(fontList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { choose(item->text()); });
    // Follows the arrow keys too. A click on the row that is already current changes no text, so
    // itemClicked is connected as well.
    connect(fontList, &QListWidget::currentTextChanged, this, [this](const QString &face) {
        if (!face.isEmpty())
            choose(face);
    });
    makeFixedDialog(this, QStringLiteral("Välj font"));
}

QStringList ExerciseFontDialog::listedFaces(const QStringList &families)
{
    static const QStringList left = {QStringLiteral("System"), QStringLiteral("Terminal"),
                                     QStringLiteral("Courier"), QStringLiteral("Fixedsys")};
    QStringList faces;
    for (const QString &f : families) {
        // Whole names are compared: "Courier" is left out, "Courier New" stays.
        if (!left.contains(f))
            faces << f;
    }
    faces.sort(Qt::CaseInsensitive);
    return faces;
}

void ExerciseFontDialog::choose(const QString &face)
{
    chosen = face;
    sample->setText(face);
    QFont font(face);
    font.setPointSize(14);
    sample->setFont(font);
}

void ExerciseFontDialog::load(const QString &fontName, const QString &fontPlaces)
{
    // Box i belongs to letter i of allFontPlaces, here and in places(). "OT" ticks boxes 0 and 3,
    // "Ord" and "Tips text".
    for (int i = 0; i < 5; ++i)
        placeBoxes[i]->setChecked(fontPlaces.contains(allFontPlaces[i]));
    // Without the blocker, filling the list and setting its row would call choose. A font that is
    // not installed selects no row but remains the chosen one.
    const QSignalBlocker blocker(fontList);
    fontList->clear();
    fontList->addItems(listedFaces(QFontDatabase::families()));
    chosen = fontName;
    const QList<QListWidgetItem *> found = fontList->findItems(fontName, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    const int j = fontList->row(found.first());
    const int n = fontList->count();
    fontList->setCurrentRow(j);
    choose(fontName);
    // Puts the face in the ninth row from the top where the list is long enough. With 40 faces,
    // row 20 gives top 12, row 5 gives 0 and row 35 gives 31; a list shorter than nine is held at
    // 0.
    int top = 0;
    if (j >= 9 && j <= n - 9)
        top = j - 8;
    else if (j > n - 9)
        top = std::max(0, n - 9);
    fontList->scrollToItem(fontList->item(top), QAbstractItemView::PositionAtTop);
}

QString ExerciseFontDialog::places() const
{
    QString letters;
    for (int i = 0; i < 5; ++i) {
        if (placeBoxes[i]->isChecked())
            letters += allFontPlaces[i];
    }
    return letters;
}
