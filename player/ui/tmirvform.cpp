#include "tmirvform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QShortcut>

TMirvform::TMirvform(QWidget *parent)
    : QMainWindow(parent)
    , prompts(QStringLiteral("Mirvalden"), this)
{
    globvar = startFolders(QCoreApplication::applicationDirPath(), prompts);
    setWindowIcon(QIcon(globvar.progdir + QStringLiteral("mirv.svg")));
    programFont.registerFile(globvar.progdir);
    globvar.basefont = QStringLiteral("Mirv");
    playerOptions = readPlayerSettings(globvar);
    helpWindow = new HelpWindow(helpFolderFor(globvar.progdir, QStringLiteral("Mirvalden")),
                                QStringLiteral("Mirvalden"), this);
    auto *helpKey = new QShortcut(QKeySequence::HelpContents, this);
    connect(helpKey, &QShortcut::activated, this, [this] { helpWindow->showTopic(0); });
    globvar.basefont = resolveBasefont(Program::Player, globvar.basefont, this);

    setWindowTitle(QStringLiteral("Mirvalden - NAMNLÖS.MVX"));
    setMinimumSize(800, 650);
    resize(800, 650);
    QPalette teal = palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));
    setPalette(teal);
    setAutoFillBackground(true);
}

void TMirvform::closeEvent(QCloseEvent *event)
{
    if (!closedDown) {
        closedDown = true;
        helpWindow->close();
        closeDownPlayerFiles(globvar, playerOptions);
        programFont.release();
    }
    event->accept();
}
