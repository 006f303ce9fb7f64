#include "characterpickerdialog.h"

#include "charactergrid.h"
#include "charactergridview.h"
#include "helpwindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr QSize clientSize(845, 440);
constexpr int gridPointSize = 16;

// Room for a usual title bar and border, for a dialog placed before its frame is known.
const QMargins likelyFrame(4, 32, 4, 4);

} // namespace

CharacterPickerDialog::CharacterPickerDialog(int helpTopic, Placement placement, QWidget *parent)
    : QDialog(parent)
    , placement(placement)
{
    setWindowTitle(QStringLiteral("Välj bokstav / tecken"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    prompt = new QLabel(QStringLiteral("Välj det tecken du vill infoga:"), this);
    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    grid = new CharacterGridView(panel);
    prompt->setBuddy(grid);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(2, 2, 3, 2); // five pixels wider than the grid
    panelLayout->addWidget(grid);
    grid->setMinimumWidth(0);
    grid->setMaximumWidth(grid->fullWidth());
    panel->setMaximumWidth(grid->fullWidth() + 5 + 2 * panel->frameWidth());

    okButton = new QPushButton(QStringLiteral("Ok"), this);
    cancelButton = new QPushButton(QStringLiteral("Avbryt"), this);
    helpButton = new QPushButton(QStringLiteral("Hjälp"), this);
    // Enter in the grid is the grid's own; on a button it presses that button.
    for (QPushButton *b : {okButton, cancelButton, helpButton})
        b->setDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);

    connect(grid, &CharacterGridView::acceptRequested, this,
            &CharacterPickerDialog::acceptCurrentCell);
    connect(okButton, &QPushButton::clicked, this, &CharacterPickerDialog::acceptCurrentCell);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this,
            [this, helpTopic] { emit helpRequested(helpTopic); });
    pressHelpButtonOnF1(helpButton);
    setTabOrder(grid, okButton);
    setTabOrder(okButton, cancelButton);
    setTabOrder(cancelButton, helpButton);
    setFixedSize(clientSize);
}

std::optional<QChar> CharacterPickerDialog::pick(const QString &face, QWidget *opener)
{
    QFont font(face);
    font.setPointSize(gridPointSize);
    grid->setFont(font);
    fitToScreen(opener ? opener : parentWidget());
    grid->setFocus();
    grid->scrollTo(grid->currentIndex());
    pickedNow.reset();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return pickedNow;
}

void CharacterPickerDialog::acceptCurrentCell()
{
    const QModelIndex current = grid->currentIndex();
    const std::optional<int> code = charactergrid::pickedCode({current.row(), current.column()});
    if (!code)
        return; // the barred cell, or none: the dialog stays open
    picked = *code;
    pickedNow = QChar(char16_t(*code));
    accept();
}

// The dialog keeps its size where the screen allows it and otherwise shrinks to the screen, the
// grid scrolling; it is then centred where the program wants it, inside the screen.
void CharacterPickerDialog::fitToScreen(QWidget *opener)
{
    QScreen *screen = opener ? opener->screen() : this->screen();
    const QRect available = screen->availableGeometry().marginsRemoved(likelyFrame);
    setFixedSize(clientSize.boundedTo(available.size()));
    QPoint centre = available.center();
    if (placement == Placement::OnOpener && opener)
        centre = opener->window()->frameGeometry().center();
    QRect placed(QPoint(), size());
    placed.moveCenter(centre);
    placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() - width() + 1));
    placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() - height() + 1));
    move(placed.topLeft());
}
