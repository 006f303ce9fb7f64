// The player's main window.
#pragma once

#include "globvar.h"
#include "helpwindow.h"
#include "messageboxprompts.h"
#include "programfiles.h"
#include "programfont.h"

#include <QMainWindow>

class TMirvform : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMirvform(QWidget *parent = nullptr);

    const Globvar &folders() const { return globvar; }
    HelpWindow *help() const { return helpWindow; }
    const PlayerOptions &options() const { return playerOptions; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    MessageBoxPrompts prompts;
    Globvar globvar;
    PlayerOptions playerOptions;
    ProgramFont programFont;
    HelpWindow *helpWindow = nullptr;
    bool closedDown = false;
};
