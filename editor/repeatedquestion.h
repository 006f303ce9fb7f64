// A question that saving asks about each of several files in turn (replace this file? delete
// that one?): once the teacher has answered "Ja till alla" or "Nej till alla", the files after
// get that answer without being asked.
#pragma once

#include "editorprompts.h"

#include <optional>

class RepeatedQuestion
{
public:
    explicit RepeatedQuestion(EditorPrompts &prompts)
        : prompts(prompts)
    { }

    // True for Ja.
    bool ask(const QString &text)
    {
        if (answerForAll)
            return *answerForAll;
        switch (prompts.askWarningForEachFile(text)) {
        case EditorPrompts::EachFileAnswer::YesToAll:
            answerForAll = true;
            return true;
        case EditorPrompts::EachFileAnswer::NoToAll:
            answerForAll = false;
            return false;
        case EditorPrompts::EachFileAnswer::Yes:
            return true;
        case EditorPrompts::EachFileAnswer::No:
            break;
        }
        return false;
    }

private:
    EditorPrompts &prompts;
    std::optional<bool> answerForAll;
};
