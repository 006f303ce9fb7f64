#include "savefile.h"

bool commitSaveFile(QSaveFile &file, QString *errorString)
{
    const auto fail = [&file, errorString] {
        if (errorString) {
            *errorString = file.errorString();
            if (errorString->isEmpty())
                *errorString = QStringLiteral("Okänt fel vid skrivning");
        }
        file.cancelWriting();
        file.commit(); // after cancelWriting() this only removes the temporary file
        return false;
    };
    if (file.error() != QFileDevice::NoError || !file.flush())
        return fail();
    if (!file.commit()) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    return true;
}
