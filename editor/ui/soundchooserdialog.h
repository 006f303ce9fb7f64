// "Lägg till ljud": the teacher browses for a word's sound, listens to it with "Testa", or records
// a new one, and the chosen file is copied into the archive's sound folder when it is not there.
#pragma once

#include <QDialog>
#include <QString>

class EditorPrompts;
class MediaFileBrowser;
class QLabel;
class QPushButton;
class QTimer;
class SoundPort;

class SoundChooserDialog : public QDialog
{
    Q_OBJECT

public:
    // arkivdir ends with "/"; the questions and messages of "Ok" go through prompts.
    SoundChooserDialog(const QString &arkivdir, EditorPrompts &prompts, QWidget *parent);

    // Shows the chooser for a word whose sound is currentSound; the sound the word gets, or ""
    // when the teacher cancelled.
    QString choose(const QString &currentSound);

    QString chosenSound() const { return chosen; }
    QString lastOwnFolder() const { return ownFolder; }
    QString musicFolder() const { return music; }
    QString archiveFolder() const { return archive; }
    // Without a port of its own the chooser makes the program's when "Testa" is first pressed.
    void setSoundPort(SoundPort *port) { sound = port; }

    MediaFileBrowser *browser;
    QPushButton *testButton; // "Testa" / "Stop"
    QLabel *testHint; // why a file could not be heard
    QPushButton *musicFolderButton;
    QPushButton *archiveFolderButton;
    QPushButton *ownFolderButton;
    QPushButton *okButton;
    QPushButton *cancelButton;

signals:
    void helpRequested(int topic);

public slots:
    void testOrStop();
    void acceptChoice();

protected:
    void done(int result) override;

private:
    void stopTesting();
    void watchTest();
    void rememberOwnFolder(const QString &folder);

    EditorPrompts &prompts;
    SoundPort *sound = nullptr;
    QTimer *testWatch;
    QString archive; // arkivdir + "Ljud"
    QString music;
    QString ownFolder;
    QString chosen;
    bool testing = false;
};
