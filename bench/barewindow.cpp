// The smallest Qt Widgets program that shows a window: the floor against which the start-up of
// the player and the editor is measured.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 650);
    window.show();
    return app.exec();
}
