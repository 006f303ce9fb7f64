// A logo drawn from an SVG file at the widget's size, keeping its proportions; it tells when it
// is clicked, or, once it takes the keyboard, when Space or Enter is pressed on it.
#pragma once

#include <QSvgRenderer>
#include <QWidget>

class SvgLogo : public QWidget
{
    Q_OBJECT

public:
    SvgLogo(const QString &path, QSize size, QWidget *parent = nullptr);
    bool isLoaded() const { return renderer.isValid(); }
    // Reachable with Tab, showing the focus, for a logo that does something when clicked.
    void takeKeyboard(const QString &accessibleName);
    // For a while in which the logo must do nothing by keyboard: it leaves the Tab chain and
    // keeps its drawn size, so that nothing moves when it comes back.
    void pauseKeyboard(bool paused);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QSvgRenderer renderer;
    bool keyboardTaken = false;
};
