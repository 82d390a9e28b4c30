// The baseline of the program's start-up figures: a bare Qt widgets
// application that starts (connects to the display) and quits at once.
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    return 0;
}
