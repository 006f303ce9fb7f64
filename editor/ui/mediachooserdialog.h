// What the sound and picture choosers share: the file browser, the buttons to the user's own
// music or pictures folder, to the archive and to the last folder of the teacher's own, and "Ok",
// which puts the chosen file into the archive when it is not there yet.
#pragma once

#include "exercisefile.h"

#include <QDialog>
#include <QString>

class EditorPrompts;
class MediaFileBrowser;
class QPushButton;
class QVBoxLayout;

class MediaChooserDialog : public QDialog
{
    Q_OBJECT

public:
    // Shows the chooser for a word whose file is currentFile; the file the word gets, or "" when
    // the teacher cancelled.
    QString choose(const QString &currentFile);

    QString chosenFile() const { return chosen; }
    QString lastOwnFolder() const { return ownFolder; }
    QString userFolder() const { return userMedia; } // the user's music or pictures folder
    QString archiveFolder() const { return archive; }

    MediaFileBrowser *browser;
    QPushButton *userFolderButton;
    QPushButton *archiveFolderButton;
    QPushButton *ownFolderButton;
    QPushButton *okButton;
    QPushButton *cancelButton;

signals:
    void helpRequested(int topic);

public slots:
    void acceptChoice();

protected:
    // archiveDir ends with "/"; the questions and messages of "Ok" go through prompts.
    MediaChooserDialog(MediaKind kind, const QString &archiveDir, EditorPrompts &prompts,
                       QWidget *parent);

    // Cancelling leaves the word's file as it was.
    void done(int result) override;

    // The column beside the browser, under the folder buttons, for the chooser's own controls.
    QVBoxLayout *sideColumn;
    EditorPrompts &prompts;
    QString chosen;

private:
    void rememberOwnFolder(const QString &folder);

    MediaKind kind;
    QString archive;
    QString userMedia;
    QString ownFolder;
};
