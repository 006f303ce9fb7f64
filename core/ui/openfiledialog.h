// The dialog in which a file of one of a few kinds is opened. A name typed into its name box opens
// the file whatever the case of its letters and with or without its suffix: "mat" opens
// "Mat.mvx", as the list shows it, since exercises come from machines where names ignore case.
#pragma once

#include <QFileDialog>
#include <QList>
#include <QString>
#include <QStringList>

class OpenFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    struct Kind
    {
        QString description; // "Mirvalden för Windows"
        QStringList suffixes; // "mvx"
    };

    OpenFileDialog(QWidget *parent, const QString &caption, const QString &folder,
                   const QList<Kind> &kinds);

    // The chosen file's full path, "" when the dialog was cancelled.
    QString run();

    void accept() override;

private:
    // The suffixes to try after a typed name: the shown kind's first.
    QStringList suffixesToTry() const;

    QList<Kind> kinds;
    QStringList filters;
};
