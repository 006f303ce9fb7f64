// The notice that a DOS exercise held characters that could not be converted.
#pragma once

#include <QDialog>

class UnconvertedCharactersDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UnconvertedCharactersDialog(QWidget *parent = nullptr);
};
