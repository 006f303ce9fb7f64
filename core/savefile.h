// Finishing a write made through QSaveFile, so that a file that matters is either replaced whole
// or left exactly as it was.
#pragma once

#include <QSaveFile>
#include <QString>

// Writes out what the file still buffers, then puts the temporary file in place of the target.
// QSaveFile::commit() alone does not do: a file smaller than Qt's write buffer reaches the disk
// only inside commit(), and a failure to write it there (a full disk) is not reported, so the
// target would be replaced by an empty or cut-off file. On any failure, earlier ones included,
// the temporary file is removed, the target stays untouched and *errorString says why, in Swedish.
bool commitSaveFile(QSaveFile &file, QString *errorString = nullptr);
