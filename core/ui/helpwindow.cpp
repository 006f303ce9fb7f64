#include "helpwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow(const QString &helpFolder, const QString &programName, QWidget *parent)
    : QDialog(parent)
    , helpFolder(helpFolder)
    , pages(new QTextBrowser(this))
    , backButton(new QPushButton(QStringLiteral("< &Bakåt"), this))
    , forwardButton(new QPushButton(QStringLiteral("&Framåt >"), this))
{
    setWindowTitle(QStringLiteral("Hjälp - ") + programName);
    setModal(false);
    resize(640, 560);

    pages->setSearchPaths({helpFolder});
    pages->setOpenExternalLinks(true);

    auto *contents = new QPushButton(QStringLiteral("&Innehåll"), this);
    auto *close = new QPushButton(QStringLiteral("&Stäng"), this);
    backButton->setEnabled(false);
    forwardButton->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, [this] { showTopic(0); });
    connect(backButton, &QPushButton::clicked, pages, &QTextBrowser::backward);
    connect(forwardButton, &QPushButton::clicked, pages, &QTextBrowser::forward);
    connect(pages, &QTextBrowser::backwardAvailable, backButton, &QPushButton::setEnabled);
    connect(pages, &QTextBrowser::forwardAvailable, forwardButton, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(backButton);
    buttons->addWidget(forwardButton);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
}

void HelpWindow::showTopic(int topic)
{
    const QString page =
        QDir(helpFolder).filePath(QString::number(topic) + QStringLiteral(".html"));
    if (QFileInfo(page).isFile()) {
        pages->setSource(QUrl::fromLocalFile(page));
    } else {
        pages->setHtml(QStringLiteral("<h2>Hjälpsidan saknas</h2><p>Hjälpsidan %1 finns inte i "
                                      "programkatalogen. Installera programmet igen!</p>")
                           .arg(topic));
    }
    // A modal dialog blocks every window but its own: help asked for while one waits is then
    // modal itself, above the dialog, so that it can be read and closed before the dialog goes
    // on. Asked for from a main window, it stays beside the program. Asked for from within
    // itself ("Innehåll") it keeps what it is, or it would fall behind the dialog it serves.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal != this) {
        waitingDialog = modal ? modal->window() : nullptr;
        const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
        if (windowModality() != wanted) {
            hide(); // a shown window takes its new modality only when shown again
            setWindowModality(wanted);
        }
    }
    show();
    raise();
    activateWindow();
}

void HelpWindow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Closed, the help hands the keyboard back to the dialog it came from: left alone, the
    // activation would go to the main window, which the dialog still blocks, and F1 or Esc in the
    // dialog would do nothing until it was clicked.
    if (!event->spontaneous() && waitingDialog && waitingDialog->isVisible())
        waitingDialog->activateWindow();
}

void pressHelpButtonOnF1(QAbstractButton *helpButton)
{
    helpButton->setShortcut(QKeySequence(Qt::Key_F1));
}

QString helpFolderFor(const QString &dataDir, const QString &programName)
{
    return dataDir + QStringLiteral("help/") + programName.toLower();
}
