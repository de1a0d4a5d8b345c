#include "configuration/SerialPortName.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace SerialPortName {

qint32 Check(const QString &sPort)
{
    if (sPort.isEmpty())
        return 0;
    if (!QDir::isAbsolutePath(sPort))
        return NotADeviceText;
    // stat follows links, so a link to a pseudo-terminal counts as the terminal it names.
    struct stat status
    {};
    if (::stat(QFile::encodeName(sPort).constData(), &status) != 0)
        return MissingText;
    return S_ISCHR(status.st_mode) ? 0 : NotADeviceText;
}

} // namespace SerialPortName
