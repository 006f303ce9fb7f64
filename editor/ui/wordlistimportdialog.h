// "Importera ordlista": the first rows of a word list, and which of its columns (or languages)
// become the word, the clue, the extra information and the tip; whether the first row is a
// heading, and whether the words are added to the exercise or replace its words.
#pragma once

#include "wordlistimport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

class WordListImportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WordListImportDialog(QWidget *parent = nullptr);

    // Shows the table read from fileName, proposing its first column as the word and its second
    // as the clue, to be added to the exercise.
    void load(const WordListTable &table, const QString &fileName);
    ImportChoice choice() const;

    // Rows of the preview; the rest of the file is imported all the same.
    static constexpr int previewRows = 6;

    QLabel *fileLabel;
    QTableWidget *preview;
    QComboBox *wordColumnBox;
    QComboBox *clueColumnBox;
    QComboBox *extraInfoColumnBox;
    QComboBox *tipColumnBox;
    QCheckBox *headingBox; // "Första raden är rubriker"
    QRadioButton *addButton; // add the words to the exercise
    QRadioButton *replaceButton; // the words replace the exercise's
    QPushButton *okButton;
    QPushButton *cancelButton;

signals:
    void helpRequested(int topic);

private:
    // The column titles in the boxes and above the preview, and the rows below the heading.
    void showColumns();
    void showPreview();
    // Marks above the preview which field each column goes into.
    void showFieldsInHeader();
    QList<QComboBox *> columnBoxes() const;

    WordListTable table;
};
