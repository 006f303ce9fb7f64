// The editor's main window.
#pragma once

#include "globvar.h"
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

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    MessageBoxPrompts prompts;
    Globvar globvar;
    ProgramFont programFont;
    bool closedDown = false;
};
