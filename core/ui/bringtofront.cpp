#include "bringtofront.h"

#include <QApplication>
#include <QWidget>

namespace {

bool belongsTo(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (w == window)
            return true;
    }
    return false;
}

} // namespace

void bringToFront(QWidget *window)
{
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    // The window's own boxes stay above it: a box the window waits for (the start-up box, a
    // question) must not end up hidden behind it.
    for (QWidget *box : QApplication::topLevelWidgets()) {
        if (box != window && box->isVisible() && belongsTo(box, window))
            box->raise();
    }
    QWidget *focused =
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : window;
    focused->activateWindow();
    if (!focused->isActiveWindow())
        QApplication::alert(window);
}
