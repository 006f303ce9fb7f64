#include "openfiledialog.h"

#include "filemask.h"
#include "swedishtranslation.h"

#include <QFileInfo>
#include <QLineEdit>

OpenFileDialog::OpenFileDialog(QWidget *parent, const QString &caption, const QString &folder,
                               const QList<Kind> &kinds)
    : QFileDialog(parent, caption, folder)
    , kinds(kinds)
{
    setFileMode(QFileDialog::ExistingFile);
    for (const Kind &kind : kinds) {
        QStringList masks;
        for (const QString &suffix : kind.suffixes)
            masks << QStringLiteral("*.") + suffix;
        filters << fileDialogNameFilter(kind.description, masks.join(u';'));
    }
    setNameFilters(filters);
    setOption(QFileDialog::HideNameFilterDetails);
    translateFileDialog(*this);
}

QString OpenFileDialog::run()
{
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return {};
    return selectedFiles().first();
}

QStringList OpenFileDialog::suffixesToTry() const
{
    QStringList suffixes;
    const qsizetype shown = filters.indexOf(selectedNameFilter());
    if (shown >= 0)
        suffixes << kinds.at(shown).suffixes;
    for (const Kind &kind : kinds) {
        for (const QString &suffix : kind.suffixes) {
            if (!suffixes.contains(suffix))
                suffixes << suffix;
        }
    }
    return suffixes;
}

void OpenFileDialog::accept()
{
    // Qt's own check compares names with their case and adds no suffix; a typed name that means
    // a file is put in the name box as the file is called before that check runs. A folder's
    // name is left to the dialog, which opens the folder.
    auto *nameBox = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    const QString typed = nameBox ? nameBox->text().trimmed() : QString();
    if (!typed.isEmpty() && !QFileInfo(QDir(directory()), typed).isDir()) {
        const QString found = findTypedFile(directory().absolutePath(), typed, suffixesToTry());
        if (!found.isEmpty()) {
            if (QFileInfo(found).absolutePath() != directory().absolutePath())
                setDirectory(QFileInfo(found).absolutePath());
            nameBox->setText(QFileInfo(found).fileName());
        }
    }
    QFileDialog::accept();
}
