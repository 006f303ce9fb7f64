// Keeps Alt combinations from typing. Alt with a letter is for the menus and the underlined
// letters of buttons; one that none of them takes would otherwise put its letter into the box
// with the focus, as if typed, which a teacher only notices later in the saved exercise.
#pragma once

#include <QObject>

class AltKeyGuard : public QObject
{
    Q_OBJECT

public:
    // Watches every key of the application for as long as the guard lives.
    explicit AltKeyGuard(QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
