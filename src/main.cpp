#include "app/App.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmiran Razavu Vizuzad"));
    App();
    App().Event_Open();
    return qapp.exec();
}
