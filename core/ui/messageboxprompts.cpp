/*
 * Each prompt runs its own modal box and returns only once the user has closed it; four share one
 * helper, while the yes/no question needs the box afterwards to see which button was pressed.
 */
#include "messageboxprompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

void show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    // As the only button it also answers Esc, so the box can always be dismissed.
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace

void MessageBoxPrompts::message(const QString &text)
{
    show(parent, QMessageBox::NoIcon, programTitle, text);
}

void MessageBoxPrompts::inform(const QString &text)
{
    show(parent, QMessageBox::Information, QStringLiteral("Information"), text);
}

void MessageBoxPrompts::warn(const QString &text)
{
    show(parent, QMessageBox::Warning, QStringLiteral("Varning"), text);
}

void MessageBoxPrompts::error(const QString &text)
{
    QApplication::beep();
    show(parent, QMessageBox::Critical, QStringLiteral("Fel"), text);
}

bool MessageBoxPrompts::confirm(const QString &text)
{
    QApplication::beep();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Bekräfta"), text, QMessageBox::NoButton,
                    parent);
    QPushButton *yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("&Nej"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    // Esc or closing the window counts as the lone NoRole button, so only an explicit yes, Enter
    // included, gives true.
    return box.clickedButton() == yes;
}
