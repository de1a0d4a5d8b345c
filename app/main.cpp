#include "ProgramStart.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TESSARYN"));
    if (!StartProgram())
        return 1;
    return QApplication::exec();
}
