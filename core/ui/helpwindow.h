// The programs' help: one HTML page per topic number in the program's help folder, shown in a
// window of its own that stays open beside the program. Topic 0 is the contents page.
#pragma once

#include <QDialog>
#include <QPointer>

class QAbstractButton;
class QPushButton;
class QTextBrowser;

class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    // helpFolder holds the pages "0.html", "1.html", ...; programName goes into the caption.
    HelpWindow(const QString &helpFolder, const QString &programName, QWidget *parent = nullptr);

    // Shows the page of a topic and brings the window to the front, usable even while a modal
    // dialog waits.
    void showTopic(int topic);

    QTextBrowser *browser() const { return pages; }

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QString helpFolder;
    // The modal dialog the help was last asked for from, while it waits.
    QPointer<QWidget> waitingDialog;
    QTextBrowser *pages;
    QPushButton *backButton;
    QPushButton *forwardButton;
};

// Lets F1 in a dialog press the dialog's "Hjälp" button, so that the key and the button always
// ask for the same topic.
void pressHelpButtonOnF1(QAbstractButton *helpButton);

// Where a program's help pages lie below its program folder.
QString helpFolderFor(const QString &dataDir, const QString &programName);
