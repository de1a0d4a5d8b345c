#pragma once

#include <QString>
#include <QtGlobal>

// The LIS serial port is a device name on this system ("/dev/ttyS0", "/dev/ttyUSB0"). An empty
// name means no port. Returns 0 when the name may be stored, else the text number that tells
// the operator why not: not a device under /dev/ (or climbing out of it with ".."), or no such
// device on this computer.
namespace SerialPortName {
inline constexpr qint32 NotADeviceText = 2701;
inline constexpr qint32 MissingText = 2702;

qint32 Check(const QString &sPort);
} // namespace SerialPortName
