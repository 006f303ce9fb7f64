/*
 * Completes a QSaveFile write, flushing explicitly so that a late write error stops the
 * replacement.
 */
#include "savefile.h"

#include "fileerrortext.h"

bool commitSaveFile(QSaveFile &file, QString *errorString)
{
    const auto fail = [&file, errorString] {
        // Taken before cancelWriting(), which puts its own error text in place of the real cause.
        if (errorString) {
            *errorString = plainFileError(file.errorString());
        }
        file.cancelWriting();
        file.commit(); // after cancelWriting() this only removes the temporary file
        return false;
    };
    if (file.error() != QFileDevice::NoError || !file.flush())
        return fail();
    if (!file.commit()) {
        if (errorString)
            *errorString = plainFileError(file.errorString());
        return false;
    }
    return true;
}
