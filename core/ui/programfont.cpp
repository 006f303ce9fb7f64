/*
 * Settles which installed typeface the program uses, asking the user only when no automatic choice
 * is left. A font file registered through ProgramFont counts as installed in the later lookups, so
 * registering has to come before resolving.
 */
#include "programfont.h"

#include "facechoice.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

bool fontfound(const QString &face)
{
    const QStringList families = QFontDatabase::families();
    return families.contains(face, Qt::CaseInsensitive);
}

QString systemSansFace()
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setFamilies({QStringLiteral("Sans Serif")});
    // QFontInfo gives the family actually matched, not the generic name asked for.
    return QFontInfo(font).family();
}

bool ProgramFont::registerFile(const QString &dataDir)
{
    // Otherwise a second call would overwrite the first id, and that font could no longer be
    // removed.
    release();
    fontId = QFontDatabase::addApplicationFont(dataDir + programFontFileName);
    return fontId >= 0;
}

void ProgramFont::release()
{
    if (fontId >= 0)
        QFontDatabase::removeApplicationFont(fontId);
    fontId = -1;
}

QString resolveBasefont(Program program, const QString &basefont, QWidget *dialogParent)
{
    const QString face = chooseInstalledFace(program, basefont, fontfound, systemSansFace());
    if (!face.isEmpty())
        return face;
    for (;;) {
        bool chosen = false;
        const QFont font =
            QFontDialog::getFont(&chosen, QFont(), dialogParent, QStringLiteral("Välj typsnitt"));
        if (chosen && fontfound(font.family()))
            return font.family();
    }
}
