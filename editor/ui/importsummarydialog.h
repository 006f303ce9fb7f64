// What an import of a word list brought in and what it left out, and why: one box after the
// import, with the left-out rows in a list that scrolls, however many they are.
#pragma once

#include "wordlistimport.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class ImportSummaryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImportSummaryDialog(QWidget *parent = nullptr);

    void load(const ImportSummary &summary);

    QLabel *headline;
    QPlainTextEdit *details; // hidden when nothing was left out
    QPushButton *okButton;
};
