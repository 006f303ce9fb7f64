/*
 * Tries Qt's catalogues in turn and keeps the first that both loads and installs; a file dialog is
 * made Qt's own before its remaining labels are set in Swedish.
 */
#include "swedishtranslation.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installSwedishTranslations(QCoreApplication &app)
{
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    QLocale::setDefault(swedish);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool loaded = false;
    for (const char *catalogue : {"qtbase", "qt"}) {
        auto *translator = new QTranslator(&app);
        if (translator->load(swedish, QString::fromLatin1(catalogue), QStringLiteral("_"), folder)
            && app.installTranslator(translator)) {
            loaded = true;
            break;
        } else {
            // Deleted at once, since the application as its parent would otherwise hold the unused
            // translator until it is destroyed.
            delete translator;
        }
    }
    return loaded;
}

void translateFileDialog(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Leta i:"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Avbryt"));
}
