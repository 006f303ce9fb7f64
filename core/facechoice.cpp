#include "facechoice.h"

QStringList fallbackFaces(Program program)
{
    if (program == Program::Editor)
        return {QStringLiteral("Arial"), QStringLiteral("MS Sans Serif")};
    // The player has always preferred a serif face for its boards when its own is missing.
    return {QStringLiteral("Times New Roman"), QStringLiteral("Arial"),
            QStringLiteral("MS Sans Serif")};
}

QString chooseInstalledFace(Program program, const QString &basefont,
                            const std::function<bool(const QString &)> &fontfound,
                            const QString &systemSansFace)
{
    QStringList candidates{basefont};
    candidates += fallbackFaces(program);
    candidates += systemSansFace;
    for (const QString &face : candidates) {
        if (!face.isEmpty() && fontfound(face))
            return face;
    }
    return {};
}
