// How logic asks the user something or tells them something in the middle of an operation.
// The windows answer with message boxes; tests answer from a script.
#pragma once

#include <QString>

class Prompts
{
public:
    virtual ~Prompts() = default;

    // A plain message with an OK button.
    virtual void message(const QString &text) = 0;
    // Message boxes titled "Information", "Varning" and "Fel", with an OK button.
    virtual void inform(const QString &text) = 0;
    virtual void warn(const QString &text) = 0;
    virtual void error(const QString &text) = 0;
    // A question titled "Bekräfta" with the buttons "&Ja" and "&Nej"; true for Ja.
    virtual bool confirm(const QString &text) = 0;
};
