#include "altkeyguard.h"

#include <QCoreApplication>
#include <QKeyEvent>

AltKeyGuard::AltKeyGuard(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool AltKeyGuard::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Shortcuts have had their turn before the key press reaches here. Ctrl with Alt is how
    // some keyboards type their third letter on a key, so it is left alone.
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    const bool altOnly = (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier);
    return altOnly && !key->text().isEmpty() && key->text().at(0).isPrint();
}
