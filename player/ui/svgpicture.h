// A picture drawn from an SVG file, stretched to the widget.
#pragma once

#include <QSvgRenderer>
#include <QWidget>

class SvgPicture : public QWidget
{
    Q_OBJECT

public:
    SvgPicture(const QString &path, QWidget *parent = nullptr);
    bool isLoaded() const { return renderer.isValid(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer renderer;
};

// The SVG file rendered into a square pixmap of the given side; a null pixmap when it cannot be
// read.
QPixmap renderSvg(const QString &path, int side);
