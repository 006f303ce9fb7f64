// The player's start screen: the welcome picture, one large button per training mode, and the
// name of the exercise that waits for a mode to be chosen.
#pragma once

#include "trainingmode.h"

#include <QObject>
#include <QPixmap>

#include <array>

class QLabel;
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
    // Under the buttons: the exercise the first mode chosen opens, when one waits.
    QLabel *exerciseLine;

    void show();
    void hide();
    // The welcome picture stays while the learner chooses the exercise.
    void hideButtons();
    void focusButton(TrainingMode mode);
    // An arrow key on a mode button moves the focus to its neighbour: Left and Up to the one
    // before, Right and Down to the one after. False when focused is no mode button or the key
    // no arrow.
    bool handleArrowKey(const QWidget *focused, int key);
    // The file name of the exercise that waits; "" when the mode chosen asks for one.
    void setExerciseName(const QString &name);
    void layOut(const PlayerLayout &layout);

signals:
    void modeChosen(TrainingMode mode);

private:
    void showPictures();
    void showExerciseName();

    QString pictureFolder;
    QString exerciseName;
    int pictureSize = 0; // the layout's picture set: small, medium or large
    std::array<std::array<QPixmap, 3>, 3> pictures; // by mode, then size; drawn when needed
};
