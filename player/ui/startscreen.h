// The player's start screen: the welcome picture and one large button per training mode.
#pragma once

#include "trainingmode.h"

#include <QObject>
#include <QPixmap>

#include <array>

class QToolButton;
class QWidget;
class SvgPicture;
struct PlayerLayout;

class StartScreen : public QObject
{
    Q_OBJECT

public:
    // The pictures come from pictureFolder; the controls are placed on parent, hidden.
    StartScreen(const QString &pictureFolder, QWidget *parent);

    SvgPicture *welcomePicture;
    std::array<QToolButton *, 3> modeButtons; // normal, arrange, guess

    void show();
    void hide();
    // The welcome picture stays while the learner chooses the exercise.
    void hideButtons();
    void focusButton(TrainingMode mode);
    // An arrow key on a mode button moves the focus to its neighbour: Left and Up to the one
    // before, Right and Down to the one after. False when focused is no mode button or the key
    // no arrow.
    bool handleArrowKey(const QWidget *focused, int key);
    void layOut(const PlayerLayout &layout);

signals:
    void modeChosen(TrainingMode mode);

private:
    void showPictures();

    QString pictureFolder;
    int pictureSize = 0; // the layout's picture set: small, medium or large
    std::array<std::array<QPixmap, 3>, 3> pictures; // by mode, then size; drawn when needed
};
