#include "tveltoform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QShortcut>

TVeltoform::TVeltoform(QWidget *parent)
    : QMainWindow(parent)
    , prompts(QStringLiteral("Veltrako"), this)
{
    globvar = startFolders(QCoreApplication::applicationDirPath(), prompts);
    setWindowTitle(QStringLiteral("Veltrako"));
    setWindowIcon(QIcon(globvar.progdir + QStringLiteral("veltrako.svg")));
    programFont.registerFile(globvar.progdir);
    globvar.basefont = QStringLiteral("Mirv");
    readEditorSettings(globvar);
    setWindowTitle(QStringLiteral("Veltrako - NAMNLÖS.MVX"));
    helpWindow = new HelpWindow(helpFolderFor(globvar.progdir, QStringLiteral("Veltrako")),
                                QStringLiteral("Veltrako"), this);
    auto *helpKey = new QShortcut(QKeySequence::HelpContents, this);
    connect(helpKey, &QShortcut::activated, this, [this] { helpWindow->showTopic(0); });
    globvar.basefont = resolveBasefont(Program::Editor, globvar.basefont, this);

    resize(1024, 768);
}

void TVeltoform::closeEvent(QCloseEvent *event)
{
    if (!closedDown) {
        closedDown = true;
        helpWindow->close();
        closeDownEditorFiles(globvar);
        programFont.release();
    }
    event->accept();
}
