#include "tveltoform.h"

#include <QCloseEvent>
#include <QCoreApplication>

TVeltoform::TVeltoform(QWidget *parent)
    : QMainWindow(parent)
    , prompts(QStringLiteral("Veltrako"), this)
{
    globvar = startFolders(QCoreApplication::applicationDirPath(), prompts);
    setWindowTitle(QStringLiteral("Veltrako"));
    programFont.registerFile(globvar.progdir);
    globvar.basefont = QStringLiteral("Mirv");
    readEditorSettings(globvar);
    setWindowTitle(QStringLiteral("Veltrako - NAMNLÖS.MVX"));
    globvar.basefont = resolveBasefont(Program::Editor, globvar.basefont, this);

    resize(1024, 768);
}

void TVeltoform::closeEvent(QCloseEvent *event)
{
    if (!closedDown) {
        closedDown = true;
        closeDownEditorFiles(globvar);
        programFont.release();
    }
    event->accept();
}
