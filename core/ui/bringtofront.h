// Bringing a program's window before the others when the desktop hands it a file.
#pragma once

class QWidget;

// Shows the window again if it was minimised, raises it with its open boxes above it, and asks
// for the focus. A window manager may refuse the focus to a program the user is not using; the
// window is then marked as wanting attention, and its title tells what it was handed.
void bringToFront(QWidget *window);
