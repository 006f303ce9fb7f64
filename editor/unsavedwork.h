// Whether the exercise being edited holds work that its file does not: the mark behind closing's
// "Spara gjorda ändringar?" and the "*" in the window's title.
#pragma once

#include <functional>

class UnsavedWork
{
public:
    // True for any change, false once the exercise is saved, opened or started afresh.
    UnsavedWork &operator=(bool changed)
    {
        if (!changed)
            lastingChange = false;
        turn(changed);
        return *this;
    }
    operator bool() const { return on; }

    // A change that undoing the word list cannot take back: the settings, the font, the
    // introduction.
    void markLasting()
    {
        lastingChange = true;
        turn(true);
    }
    // After an undo or redo of the word list: the exercise is unsaved unless the words are as
    // saved and nothing else has changed since.
    void followWordList(bool wordsAsSaved) { turn(lastingChange || !wordsAsSaved); }

    // Called each time the mark turns on or off.
    std::function<void()> turned;

private:
    void turn(bool changed)
    {
        if (changed == on)
            return;
        on = changed;
        if (turned)
            turned();
    }

    bool on = false;
    bool lastingChange = false;
};
