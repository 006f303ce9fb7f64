// Qt's own texts (file dialogs, standard buttons, context menus) in Swedish, like the rest of
// the programs.
#pragma once

class QCoreApplication;
class QFileDialog;

// Loads Qt's Swedish translations when they are installed and makes Swedish the default
// locale. Returns whether a translation was loaded.
bool installSwedishTranslations(QCoreApplication &app);

// Qt's own file dialog with the texts Qt's Swedish catalogue leaves in English.
void translateFileDialog(QFileDialog &dialog);
