// The exercise's font and the places where the player uses it.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class ExerciseFontDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ExerciseFontDialog(QWidget *parent = nullptr);

    // The faces the list offers: every installed face but the old system faces, sorted.
    static QStringList listedFaces(const QStringList &families);

    // On activation: the places ticked, the list filled and scrolled to fontName.
    void load(const QString &fontName, const QString &fontPlaces);
    QString chosenFont() const { return chosen; }
    // The letters of the ticked places in the order O, L, M, T, I.
    QString places() const;

    QListWidget *fontList;
    QLineEdit *sample;
    std::array<QCheckBox *, 5> placeBoxes{};
    QPushButton *okButton;
    QPushButton *cancelButton;

signals:
    void helpRequested(int topic);

private:
    void choose(const QString &face);
    QString chosen;
};
