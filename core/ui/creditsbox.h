// The credits box, reached from the maker's logo in the about box: a thank-you text with the
// maker's logo bouncing about beneath it until it is clicked.
#pragma once

#include "creditsbounce.h"

#include <QDialog>

class QFrame;
class QLabel;
class QRandomGenerator;
class QTimer;
class SvgLogo;

class CreditsBox : public QDialog
{
    Q_OBJECT

public:
    // The speeds come from the program's generator, which the box only borrows.
    CreditsBox(const QString &makerLogoPath, QRandomGenerator &random, QWidget *parent = nullptr);

    // Shows the box modally, centred on the given window, or on the screen when there is none.
    int showCentredOn(const QWidget *window);

    LogoMotion motion() const { return logoMotion; }

    QFrame *panel;
    QLabel *thanksLabel;
    QLabel *namesLabel;
    SvgLogo *logo;
    QTimer *bounceTimer;

    static constexpr QSize clientSize{341, 245};

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void centreLabel(QLabel *label, int top);
    void moveLogo();

    QRandomGenerator &random;
    LogoMotion logoMotion;
};
