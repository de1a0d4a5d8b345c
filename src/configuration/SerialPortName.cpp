#include "configuration/SerialPortName.h"

#include <QFileInfo>

namespace SerialPortName {

qint32 Check(const QString &sPort)
{
    if (sPort.isEmpty())
        return 0;
    if (!sPort.startsWith(QLatin1String("/dev/")) || sPort.size() <= 5 ||
        sPort.contains(QLatin1String("..")))
        return NotADeviceText;
    if (!QFileInfo::exists(sPort))
        return MissingText;
    return 0;
}

} // namespace SerialPortName
