// The about box both programs share: at start-up it holds the wait cursor for three seconds and
// then offers "Fortsätt"; later, from the menu, it is the about box with "Stäng". Its maker's
// logo opens the credits box, and "Licensinformation" the help page on licences. Its checkbox
// "Visa inte vid start" keeps the box from showing at later starts.
#pragma once

#include "programfolders.h"

#include <QDialog>

class CreditsBox;
class HelpWindow;
class QFrame;
class QCheckBox;
class QLabel;
class QPushButton;
class QRandomGenerator;
class SvgLogo;

// What differs between the programs.
struct AboutBoxLook
{
    QString programName; // in the captions: "Veltrako" or "Mirvalden"
    QString productLogoPath; // SVG files
    QString makerLogoPath;
    QSize clientSize;
    bool centredOnScreen = true; // otherwise centred on the main window
    // Whether the maker's logo waits for the start-up phase to end before it opens the credits.
    bool creditsAfterStartUpOnly = false;
    bool creditsCentredOnScreen = false; // otherwise centred on the about box
    // Whose settings file, in whose working folder, keeps whether the box shows at start.
    Program program = Program::Editor;
    ProgramFolders folders;
};

class AboutBox : public QDialog
{
    Q_OBJECT

public:
    // Created with the main window: the start-up phase runs from here. The random generator is
    // the program's, lent to the credits box.
    AboutBox(const AboutBoxLook &look, HelpWindow *help, QRandomGenerator &random,
             QWidget *mainWindow);

    // At start-up, until "Fortsätt" or until the program closes. The main window's menus and
    // working area take no input meanwhile, but the window itself can still be closed, which a
    // modal box would keep from it.
    void showAtStartUp();
    // From the menu: modal.
    void showAbout();
    // The program is closing: the box and the credits box end their waits.
    void endForClosing();

    bool inStartUpPhase() const { return startingUp; }
    QString aboutCaption() const;

    QFrame *panel;
    SvgLogo *productLogo;
    QLabel *versionLabel;
    QLabel *creditLabel;
    QLabel *webAddressLabel;
    SvgLogo *makerLogo;
    QPushButton *continueButton;
    QPushButton *licenceButton;
    QCheckBox *notAtStartUpBox; // "Visa inte vid start"
    CreditsBox *creditsBox;

    static constexpr int startUpMilliseconds = 3000;
    static constexpr int licenceTopic = 2;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void endStartUpPhase();
    void placeBox();
    void openCredits();
    void leaveStartUpCaption();
    void showStartUpChoice();
    void writeStartUpChoice(bool notAtStartUp);
    void layOutPanel();

    AboutBoxLook look;
    HelpWindow *help;
    bool startingUp = true;
};
