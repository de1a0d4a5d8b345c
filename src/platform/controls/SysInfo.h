#pragma once

#include "platform/controls/ControlBase.h"

#include <QStringList>

class ControlContainer;
class QTimer;

// The system-information control: the operating system's version, and the arrival and removal
// of removable volumes, found by looking at the mounted volumes (CurrentStorageVolumes()) every
// second while its form is loaded. Volumes mounted when the form loads raise nothing.
class SysInfo : public ControlBase
{
    Q_OBJECT

public:
    // The device type of a volume in the device events.
    static constexpr qint32 VolumeDeviceType = 2;

    SysInfo(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::SysInfo; }

    // Major and minor version of the operating system's kernel (6.1 for "6.1.0-18-amd64"); 0 when
    // it cannot be read.
    float OSVersion() const;

    // Compares the removable volumes with those seen last and raises an event for each one that
    // came or went. The timer runs it; a caller that knows a volume changed may run it at once.
    void CheckVolumes();

signals:
    // DeviceType VolumeDeviceType; DeviceID 0, because volumes have no drive letters and so no
    // unit mask here; DeviceName the volume's root folder, what the drive list calls the drive;
    // DeviceData 0.
    void DeviceArrival(qint32 DeviceType, qint32 DeviceID, const QString &DeviceName,
                       qint32 DeviceData);
    void DeviceRemoveComplete(qint32 DeviceType, qint32 DeviceID, const QString &DeviceName,
                              qint32 DeviceData);

private:
    void formLoadedChanged(bool loaded) override;
    static QStringList RemovableVolumes();

    QTimer *m_timer;
    QStringList m_known;
};
