// Prompts answered by the user through message boxes with Swedish titles and buttons.
#pragma once

#include "prompts.h"

#include <QString>

class QWidget;

class MessageBoxPrompts : public Prompts
{
public:
    // programTitle is the title of plain messages: the program's own name.
    MessageBoxPrompts(const QString &programTitle, QWidget *parent = nullptr)
        : programTitle(programTitle)
        , parent(parent)
    { }

    void message(const QString &text) override;
    void inform(const QString &text) override;
    void warn(const QString &text) override;
    void error(const QString &text) override;
    bool confirm(const QString &text) override;

private:
    QString programTitle;
    QWidget *parent;
};
