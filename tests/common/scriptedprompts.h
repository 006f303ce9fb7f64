// Prompts for tests: records what the user was told and answers questions from a script.
#pragma once

#include "prompts.h"

#include <QList>
#include <QStringList>

class ScriptedPrompts : public Prompts
{
public:
    QStringList shown; // every text shown, prefixed with its kind
    QList<bool> answers; // answers to confirm(), in order; a question without one gets "Nej"

    void message(const QString &text) override { shown << QStringLiteral("message: ") + text; }
    void inform(const QString &text) override { shown << QStringLiteral("inform: ") + text; }
    void warn(const QString &text) override { shown << QStringLiteral("warn: ") + text; }
    void error(const QString &text) override { shown << QStringLiteral("error: ") + text; }
    bool confirm(const QString &text) override
    {
        shown << QStringLiteral("confirm: ") + text;
        return answers.isEmpty() ? false : answers.takeFirst();
    }
};
