// File masks such as "*.MVX" or "*.wav;*.mid;*.mp3". Exercises and media come from Windows
// machines where names ignore letter case, so the masks do too.
#pragma once

#include <QString>
#include <QStringList>

// Whether a file name matches one of the masks, separated by ";", without regard to case.
bool matchesFileMask(const QString &fileName, const QString &masks);

// The masks as name filters for Qt's file dialogs and folder views, which compare letter case
// here: "*.mvx" becomes "*.[mM][vV][xX]".
QStringList caseInsensitiveNameFilters(const QString &masks);

// A file dialog filter that shows the masks as they are written, "Mirvalden för Windows (*.mvx)",
// and matches them without regard to case. For dialogs with QFileDialog::HideNameFilterDetails,
// which show the filter without its last parenthesis: the case-insensitive masks.
QString fileDialogNameFilter(const QString &description, const QString &masks);

// The existing file a name typed into an open dialog means, as a full path: the name as typed,
// else with one of the suffixes ("mvx") added, each compared without regard to case, so that
// "mat", "MAT.MVX" and "Mat" all mean "Mat.mvx". A relative name is taken in folder. "" when no
// file matches.
QString findTypedFile(const QString &folder, const QString &typed, const QStringList &suffixes);
