// The desktop's type of exercise files: an exercise starts with "FONT", and without a type of its
// own file managers and file dialogs take it for a font.
#pragma once

#include <QString>
#include <QStringList>

inline const QString exerciseMimeType = QStringLiteral("application/x-mirvalden-exercise");
inline const QString exerciseTypePackage = QStringLiteral("mirvalden-exercise.xml");

// Registers the type package for the user in userDataHome (the XDG data home): copies it into
// "mime/packages" and rebuilds that database with update-mime-database. Empty on success, else
// what went wrong.
QString registerExerciseTypeForUser(const QString &packageFile, const QString &userDataHome);

// The exercise files a program was started with, as absolute paths: what the desktop passes when
// an exercise file is double-clicked (a path, or a "file:" address). The program's own name and
// anything that looks like an option are left out.
QStringList exerciseFilesNamed(const QStringList &arguments);
