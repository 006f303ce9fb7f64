/*
 * Shows the result of an import as a headline beside an information icon, with a read-only list of
 * details below it. The constructor builds the window once, and load puts in the texts and can be
 * called again for another import.
 */
#include "importsummarydialog.h"

#include "dialogparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int linesShown = 10;

} // namespace

ImportSummaryDialog::ImportSummaryDialog(QWidget *parent)
    : QDialog(parent)
{
    auto *icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()
                        ->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this)
                        .pixmap(iconSize, iconSize));
    headline = boldLabel(QString(), this);
    // Left to itself a QLabel guesses the format, and a headline with something like "<b>" in it
    // could be read as markup.
    headline->setTextFormat(Qt::PlainText);
    headline->setWordWrap(true);

    details = new QPlainTextEdit(this);
    details->setReadOnly(true);
    details->setLineWrapMode(QPlainTextEdit::NoWrap);
    details->setTabChangesFocus(true);
    details->setMinimumWidth(details->fontMetrics().averageCharWidth() * 90);
    // Lines do not wrap, so a horizontal scroll bar may appear, and its height is added to keep
    // the ten lines visible. With a line spacing of 15, a frame of 1 and a scroll bar of 16 the
    // height is 150 + 2 + 16 + 8 = 176.
    details->setFixedHeight(details->fontMetrics().lineSpacing() * linesShown
                            + 2 * details->frameWidth()
                            + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);

    okButton = new QPushButton(QStringLiteral("Ok"), this);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(headline, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(details);
    layout->addLayout(buttons);
    makeFixedDialog(this, QStringLiteral("Importera ordlista"));
}

void ImportSummaryDialog::load(const ImportSummary &summary)
{
    headline->setText(summary.headline);
    details->setPlainText(summary.details.join(u'\n'));
    // Set on each load, so a list hidden for one import comes back for the next.
    details->setVisible(!summary.details.isEmpty());
    okButton->setFocus();
}
