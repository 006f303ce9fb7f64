// The editor's "save as" questions (exercise, recording, picture): Qt's own file dialog in
// Swedish, set up the same way for each.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

struct SaveFileQuestion
{
    QString title;
    QString folder;
    QString proposedName; // empty: none
    QStringList nameFilters; // as fileDialogNameFilter builds them
    QString defaultSuffix; // added to a name typed without one; empty: none
    // Off where the caller asks itself, about the name it really writes.
    bool confirmOverwrite = true;
};

struct SaveFileAnswer
{
    QString path; // empty when the teacher cancelled
    int filterIndex = 0; // which of the name filters was chosen
};

SaveFileAnswer askSaveFileName(QWidget *parent, const SaveFileQuestion &question);
