/*
 * Builds the controls for importing a word list and keeps them in step with the table being
 * previewed. A call to load() stores the table, fills the boxes and sets the proposed columns;
 * later changes in the boxes only redraw what is shown, and choice() reads the controls back when
 * asked. Each box carries the column number as item data, since an item's position and its column
 * differ in the boxes that offer "(ingen)". Refilling the boxes also sets the preview's column
 * count, so it has to come before the preview rows are filled.
 */
#include "wordlistimportdialog.h"

#include "dialogparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int helpTopic = 40;
// A cell longer than this shows its beginning: the preview is for recognising the columns.
constexpr int cellShown = 40;
const QString noColumnText = QStringLiteral("(ingen)");

QString previewText(const QString &cell)
{
    // Cut before the loop, so at most 40 characters are looked through however large the cell is.
    QString shown = cell.left(cellShown);
    for (QChar &c : shown) {
        if (c.unicode() < 0x20)
            c = u' ';
    }
    // Measured on the whole cell, since the shown text is already cut: 45 characters give 40 and
    // an ellipsis, exactly 40 give no ellipsis.
    if (cell.size() > cellShown)
        shown += u'…';
    return shown;
}

} // namespace

WordListImportDialog::WordListImportDialog(QWidget *parent)
    : QDialog(parent)
{
    fileLabel = new QLabel(this);
    // A file name may hold characters that look like markup; as plain text they are shown as they
    // are.
    fileLabel->setTextFormat(Qt::PlainText);

    preview = new QTableWidget(this);
    preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview->setSelectionMode(QAbstractItemView::NoSelection);
    preview->setWordWrap(false);
    preview->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    preview->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *previewLabel = new QLabel(QStringLiteral("&Början av filen:"), this);
    previewLabel->setBuddy(preview);
    // Room for the rows shown, a header of two lines and a scroll bar, whatever the font.
    const int rowHeight = preview->verticalHeader()->defaultSectionSize();
    // Two lines because showFieldsInHeader() puts the receiving fields on a line of their own
    // below the title.
    const int headerHeight = fontMetrics().height() * 2 + 8;
    // load() also uses this minimum as the width that the file caption is shortened to.
    preview->setMinimumWidth(560);
    preview->setFixedHeight(headerHeight + rowHeight * previewRows + 2 * preview->frameWidth()
                            + style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    wordColumnBox = new QComboBox(this);
    clueColumnBox = new QComboBox(this);
    extraInfoColumnBox = new QComboBox(this);
    tipColumnBox = new QComboBox(this);
    auto *fields = new QGroupBox(QStringLiteral(" Kolumner "), this);
    auto *fieldGrid = new QGridLayout(fields);
    const std::pair<QString, QComboBox *> rows[] = {
        {QStringLiteral("&Ord:"), wordColumnBox},
        {QStringLiteral("&Ledtråd:"), clueColumnBox},
        {QStringLiteral("E&xtra-info:"), extraInfoColumnBox},
        {QStringLiteral("&Tips:"), tipColumnBox}};
    int row = 0;
    for (const auto &[caption, box] : rows) {
        auto *label = new QLabel(caption, fields);
        label->setBuddy(box);
        // The width follows the fixed 22 characters below instead of the longest item, so long
        // headings in a file do not widen the dialog.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(22);
        // Two label-and-box pairs to a grid row: pair 1 gets its label at row 0, column 2 and its
        // box in column 3; pair 2 starts row 1 at column 0.
        fieldGrid->addWidget(label, row / 2, (row % 2) * 2);
        fieldGrid->addWidget(box, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    headingBox = new QCheckBox(QStringLiteral("Första raden är &rubriker"), fields);
    fieldGrid->addWidget(headingBox, 2, 0, 1, 4);

    auto *placement = new QGroupBox(QStringLiteral(" Orden "), this);
    auto *placementRow = new QHBoxLayout(placement);
    addButton = new QRadioButton(QStringLiteral("Lä&gg till i övningen"), placement);
    replaceButton = new QRadioButton(QStringLiteral("&Ersätt övningens ord"), placement);
    addButton->setChecked(true);
    placementRow->addWidget(addButton);
    placementRow->addWidget(replaceButton);
    placementRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel);
    layout->addWidget(previewLabel);
    layout->addWidget(preview);
    layout->addWidget(fields);
    layout->addWidget(placement);
    // okButton and cancelButton are passed in here and used by the tab order below, so this call
    // must stay ahead of those lines.
    layout->addLayout(dialogButtons(this, okButton, cancelButton, helpTopic,
                                    [this](int topic) { emit helpRequested(topic); }));
    makeFixedDialog(this, QStringLiteral("Importera ordlista"));

    // The boxes first: they are what the teacher sets; the preview comes last for reading.
    setTabOrder(wordColumnBox, clueColumnBox);
    setTabOrder(clueColumnBox, extraInfoColumnBox);
    setTabOrder(extraInfoColumnBox, tipColumnBox);
    setTabOrder(tipColumnBox, headingBox);
    setTabOrder(headingBox, addButton);
    setTabOrder(addButton, replaceButton);
    setTabOrder(replaceButton, okButton);
    setTabOrder(okButton, cancelButton);
    setTabOrder(cancelButton, preview);

    // The heading changes both the titles and which row the preview starts at. The columns come
    // first, because the preview's cells need their columns to exist.
    connect(headingBox, &QCheckBox::toggled, this, [this] {
        showColumns();
        showPreview();
    });
    for (QComboBox *box : columnBoxes()) {
        connect(box, &QComboBox::currentIndexChanged, this,
                &WordListImportDialog::showFieldsInHeader);
    }
}

QList<QComboBox *> WordListImportDialog::columnBoxes() const
{
    // The pointers are read at each call, so the boxes must have been made before the first one.
    return {wordColumnBox, clueColumnBox, extraInfoColumnBox, tipColumnBox};
}

void WordListImportDialog::load(const WordListTable &read, const QString &fileName)
{
    table = read;
    // A long name is cut in its middle rather than widening the dialog past the screen.
    const QString caption = QStringLiteral("Fil: ") + fileName;
    fileLabel->setText(fontMetrics().elidedText(caption, Qt::ElideMiddle, preview->minimumWidth()));
    fileLabel->setToolTip(caption);
    // Only separated text can have a heading row. For a KVTML table the box is disabled, and
    // choice() then reports no heading whatever its mark says.
    const bool separated = table.kind == WordListKind::Separated;
    headingBox->setEnabled(separated);
    const ImportChoice proposed = proposedChoice(table);
    {
        // Without the blocker a changed mark would redraw columns and preview before the proposed
        // columns are set; both are drawn explicitly below.
        const QSignalBlocker blocked(headingBox);
        headingBox->setChecked(proposed.firstRowIsHeading);
    }
    // The two radio buttons share a parent and exclude each other, so this also clears a "replace"
    // left from an earlier file.
    addButton->setChecked(true);
    // Must come before the proposals are applied: findData() can only find columns that the boxes
    // already hold.
    showColumns();
    const std::pair<QComboBox *, int> columns[] = {{wordColumnBox, proposed.wordColumn},
                                                   {clueColumnBox, proposed.clueColumn},
                                                   {extraInfoColumnBox, proposed.extraInfoColumn},
                                                   {tipColumnBox, proposed.tipColumn}};
    // The column is looked up by item data, not position: column 1 is item 2 in the clue box,
    // after "(ingen)" and column 0. A column that is not found gives -1, which becomes the first
    // item.
    for (const auto &[box, column] : columns)
        box->setCurrentIndex(std::max(0, box->findData(column)));
    showPreview();
    wordColumnBox->setFocus();
}

void WordListImportDialog::showColumns()
{
    const QStringList titles = columnTitles(table, headingBox->isChecked());
    for (QComboBox *box : columnBoxes()) {
        // The choice is kept by position, which holds when only the titles change, as when the
        // heading mark is toggled. After a new file load() sets the boxes anew.
        const int chosen = box->currentIndex();
        // Clearing and refilling move the current index; blocked, they do not redraw the header
        // from half-filled boxes.
        const QSignalBlocker blocked(box);
        box->clear();
        // The word box has no "(ingen)", so a word column is chosen whenever the table has
        // columns.
        if (box != wordColumnBox)
            box->addItem(noColumnText, noColumn);
        for (int column = 0; column < titles.size(); ++column)
            box->addItem(titles.at(column), column);
        // A box that had no items yet reports -1 and so starts at its first item.
        box->setCurrentIndex(std::max(0, chosen));
    }
    preview->setColumnCount(int(titles.size()));
    // Called by hand, since the blocked boxes announced nothing.
    showFieldsInHeader();
}

void WordListImportDialog::showFieldsInHeader()
{
    const QStringList titles = columnTitles(table, headingBox->isChecked());
    const std::pair<QComboBox *, QString> fields[] = {
        {wordColumnBox, QStringLiteral("Ord")},
        {clueColumnBox, QStringLiteral("Ledtråd")},
        {extraInfoColumnBox, QStringLiteral("Extra-info")},
        {tipColumnBox, QStringLiteral("Tips")}};
    QStringList headers;
    for (int column = 0; column < titles.size(); ++column) {
        // A column may serve several fields; chosen for both clue and tip it is marked "→ Ledtråd,
        // Tips".
        QStringList goesTo;
        for (const auto &[box, name] : fields) {
            if (box->currentData().toInt() == column)
                goesTo << name;
        }
        // The line break is added even when no field uses the column, so the header keeps its two
        // lines as choices change.
        headers << titles.at(column) + u'\n'
                + (goesTo.isEmpty() ? QString() : QStringLiteral("→ ") + goesTo.join(u", "));
    }
    preview->setHorizontalHeaderLabels(headers);
    // A heading that has just grown ("→ Ledtråd" under a short title) gets its room.
    preview->resizeColumnsToContents();
}

void WordListImportDialog::showPreview()
{
    const bool skipHeading = headingBox->isChecked() && table.kind == WordListKind::Separated;
    const qsizetype first = skipHeading ? 1 : 0;
    // Ten rows with a heading leave nine, shown as six; an empty table with the heading marked
    // would give -1, which becomes 0.
    const qsizetype shown = std::clamp<qsizetype>(table.rows.size() - first, 0, previewRows);
    preview->setRowCount(int(shown));
    QStringList numbers;
    for (int r = 0; r < shown; ++r) {
        const WordListRow &row = table.rows.at(first + r);
        // The number comes from the row itself, since a skipped heading and blank lines make it
        // differ from the preview's position.
        numbers << QString::number(row.number);
        for (int column = 0; column < table.columnCount; ++column) {
            // A row shorter than the widest one gives empty text for its missing cells. The table
            // widget owns the new item and deletes the one it replaces.
            preview->setItem(r, column, new QTableWidgetItem(previewText(row.cells.value(column))));
        }
    }
    preview->setVerticalHeaderLabels(numbers); // the file's own row numbers
    preview->resizeColumnsToContents();
}

ImportChoice WordListImportDialog::choice() const
{
    ImportChoice choice;
    // Item data gives the table's column number directly; the position would be one too high in
    // the boxes that begin with "(ingen)".
    choice.wordColumn = wordColumnBox->currentData().toInt();
    choice.clueColumn = clueColumnBox->currentData().toInt();
    choice.extraInfoColumn = extraInfoColumnBox->currentData().toInt();
    choice.tipColumn = tipColumnBox->currentData().toInt();
    choice.firstRowIsHeading = headingBox->isEnabled() && headingBox->isChecked();
    choice.replaceWords = replaceButton->isChecked();
    return choice;
}
