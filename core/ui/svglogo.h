// A logo drawn from an SVG file at the widget's size, keeping its proportions; it tells when it
// is clicked.
#pragma once

#include <QSvgRenderer>
#include <QWidget>

class SvgLogo : public QWidget
{
    Q_OBJECT

public:
    SvgLogo(const QString &path, QSize size, QWidget *parent = nullptr);
    bool isLoaded() const { return renderer.isValid(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QSvgRenderer renderer;
};
