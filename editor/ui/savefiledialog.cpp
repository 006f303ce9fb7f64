#include "savefiledialog.h"

#include "swedishtranslation.h"

#include <QFileDialog>

namespace {

// Which filter the dialog reports as chosen. With the masks hidden, Qt reports only the
// description, "GIF-bild" for "GIF-bild (*.gif)".
int chosenFilterIndex(const QStringList &filters, const QString &selected)
{
    for (int i = 0; i < filters.size(); ++i) {
        const QString &filter = filters.at(i);
        const qsizetype masks = filter.lastIndexOf(u'(');
        if (filter == selected || (masks > 0 && filter.left(masks).trimmed() == selected))
            return i;
    }
    return 0;
}

} // namespace

SaveFileAnswer askSaveFileName(QWidget *parent, const SaveFileQuestion &question)
{
    QFileDialog dialog(parent, question.title, question.folder);
    // First: turning the desktop's own dialog off afterwards builds Qt's anew, and a name
    // proposed to the desktop's dialog would be lost on the way.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!question.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(question.defaultSuffix);
    dialog.setNameFilters(question.nameFilters);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !question.confirmOverwrite);
    if (!question.proposedName.isEmpty())
        dialog.selectFile(question.proposedName);
    translateFileDialog(dialog); // last: the accept mode sets the buttons' own texts
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().first(),
            chosenFilterIndex(question.nameFilters, dialog.selectedNameFilter())};
}
