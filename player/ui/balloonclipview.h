// The balloon of guess-letter training: one frame of a clip at a time.
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

// Shows the chosen frame of a clip file, scaled to fit the widget with its proportions kept.
// A clip that is missing or unreadable shows nothing; the game goes on without it.
class BalloonClipView : public QWidget
{
    Q_OBJECT

public:
    explicit BalloonClipView(QWidget *parent = nullptr);

    // Reads the clip the first time it is asked for; the same file later comes from memory, as
    // the window chooses a clip at every layout.
    void setClipFile(const QString &path);
    QString clipFile() const { return currentPath; }

    // Frames count from 1.
    void setFrame(int frame);
    int frame() const { return currentFrame; }
    // The picture of the current frame as read from the clip; null when there is none.
    QImage frameImage() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHash<QString, QList<QImage>> clips;
    QString currentPath;
    int currentFrame = 1;
};
