// The gauges of the words missed and the words right.
#pragma once

#include <QColor>
#include <QWidget>

// A vertical bar of 0..100 percent on black, with its percentage written across it.
class VerticalGauge : public QWidget
{
    Q_OBJECT

public:
    VerticalGauge(const QColor &barColour, QWidget *parent = nullptr);
    void setProgress(int percent);
    int progress() const { return percent; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont(const QString &label) const;

    QColor barColour;
    int percent = 0;
};

// Moves a label, a count or a percentage, so that it stands centred under the gauge, however wide
// its text is; its height stays.
void centreUnder(QWidget *label, const QWidget *gauge);
