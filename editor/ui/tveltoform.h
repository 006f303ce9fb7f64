// The editor's main window.
#pragma once

#include "globvar.h"
#include "helpwindow.h"
#include "messageboxprompts.h"
#include "programfiles.h"
#include "programfont.h"

#include <QMainWindow>

class TVeltoform : public QMainWindow
{
    Q_OBJECT

public:
    explicit TVeltoform(QWidget *parent = nullptr);

    const Globvar &folders() const { return globvar; }
    HelpWindow *help() const { return helpWindow; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    MessageBoxPrompts prompts;
    Globvar globvar;
    ProgramFont programFont;
    HelpWindow *helpWindow = nullptr;
    bool closedDown = false;
};
