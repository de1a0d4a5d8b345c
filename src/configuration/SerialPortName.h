#pragma once

#include <QString>
#include <QtGlobal>

// The LIS serial port is the path of a character device on this system ("/dev/ttyS0",
// "/dev/ttyUSB0", or a link to a pseudo-terminal anywhere). An empty name means no port.
// Returns 0 when the name may be stored, else the text number, with the path as its %1, that
// tells the operator why not: not an absolute path to a character device, or no such file on
// this computer.
namespace SerialPortName {
inline constexpr qint32 NotADeviceText = 2701;
inline constexpr qint32 MissingText = 2702;

qint32 Check(const QString &sPort);
} // namespace SerialPortName
