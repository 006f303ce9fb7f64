// Pieces the editor's dialogs share: their frame, their bold captions and their button row.
#pragma once

#include <QString>

#include <functional>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// A dialog with a fixed size and no title-bar buttons, centred on the main window.
void makeFixedDialog(QDialog *dialog, const QString &caption);

QLabel *boldLabel(const QString &text, QWidget *parent);

// "Ok", "Avbryt" and "Hjälp" at the right; "Hjälp", or F1, asks help for helpTopic.
QHBoxLayout *dialogButtons(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel, int helpTopic,
                           const std::function<void(int)> &help);
