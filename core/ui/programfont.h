// The programs' own font file and the choice of the standard face.
#pragma once

#include "programfolders.h"

#include <QString>

class QWidget;

inline const QString programFontFileName = QStringLiteral("Mirv-Regular.TTF");

// Whether a face is installed, its name compared without regard to letter case.
bool fontfound(const QString &face);

// The face the system uses for sans-serif text.
QString systemSansFace();

// Makes the face in dataDir's "Mirv-Regular.TTF" available to the program from start-up to
// close. A missing file is not reported: the face resolution then falls back.
class ProgramFont
{
public:
    ProgramFont() = default;
    ProgramFont(const ProgramFont &) = delete;
    ProgramFont &operator=(const ProgramFont &) = delete;
    ~ProgramFont() { release(); }

    bool registerFile(const QString &dataDir);
    void release();
    bool registered() const { return fontId >= 0; }

private:
    int fontId = -1;
};

// An installed face for basefont: basefont itself, the program's fallbacks, the system's
// sans-serif face, and when none of them is installed, the face the user picks in a font
// dialog (shown again until a face is chosen).
QString resolveBasefont(Program program, const QString &basefont, QWidget *dialogParent);
