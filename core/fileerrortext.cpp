#include "fileerrortext.h"

#include <QLatin1StringView>

namespace {

struct Cause
{
    const char *systemWords; // as the C library and Qt word it, in English
    const char *reason;
};

// The C library's texts (through Qt's qt_error_string) and the few Qt writes itself, such as
// QSaveFile's "Existing file %1 is not writable".
constexpr Cause causes[] = {
    {"No space left on device", "Disken är full"},
    {"Disk quota exceeded", "Ditt utrymme på disken är slut"},
    {"File too large", "Filen blir för stor för disken"},
    {"Read-only file system", "Disken är skrivskyddad"},
    {"Permission denied", "Du har inte behörighet till filen eller mappen"},
    {"Operation not permitted", "Du har inte behörighet till filen eller mappen"},
    {"is not writable", "Du har inte behörighet att skriva över filen"},
    {"No such file or directory", "Filen eller mappen finns inte"},
    {"does not exist", "Filen eller mappen finns inte"},
    {"Not a directory", "Mappen finns inte"},
    {"Is a directory", "Det är en mapp och inte en fil"},
    {"refers to a directory", "Det är en mapp och inte en fil"}, // QSaveFile's own words
    {"Too many open files", "Datorn har för många filer öppna"},
    {"Input/output error",
     "Disken kunde inte läsas eller skrivas (disken kan vara skadad eller "
     "bortkopplad)"},
};

} // namespace

QString plainFileError(const QString &systemText)
{
    const QString system = systemText.trimmed();
    if (system.isEmpty())
        return QStringLiteral("Okänt fel");
    QString reason = QStringLiteral("Filen kunde inte läsas eller skrivas");
    for (const Cause &cause : causes) {
        if (system.contains(QLatin1StringView(cause.systemWords), Qt::CaseInsensitive)) {
            reason = QString::fromUtf8(cause.reason);
            break;
        }
    }
    return reason + QStringLiteral(" (") + system + u')';
}
