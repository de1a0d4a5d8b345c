/*
 * Reports the kernel version and watches the removable volumes. When the form loads, the control
 * takes the current list as a baseline. A one-second timer then runs CheckVolumes, which compares
 * a fresh list with the one kept in m_known and raises an event for each root that came or went.
 */
#include "platform/controls/SysInfo.h"

#include "platform/controls/ControlContainer.h"
#include "platform/controls/StorageVolumes.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <QTimer>

namespace {
constexpr int PollMilliseconds = 1000;
}

SysInfo::SysInfo(ControlContainer *container, const QString &name, qint16 index)
    : ControlBase(container->ContainerForm(), name, index), m_timer(new QTimer(this))
{
    m_timer->setInterval(PollMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &SysInfo::CheckVolumes);
}

float SysInfo::OSVersion() const
{
    // Only the leading major.minor digits are read: "5.15.0" gives 5.15. A version string without
    // them gives 0.
    static const QRegularExpression version(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch match = version.match(QSysInfo::kernelVersion());
    return match.hasMatch()
               ? QStringLiteral("%1.%2").arg(match.captured(1), match.captured(2)).toFloat()
               : 0.0f;
}

void SysInfo::CheckVolumes()
{
    const QStringList now = RemovableVolumes();
    // m_known takes the new list at once, so the next check compares against this one.
    const QStringList before = std::exchange(m_known, now);
    // All removals are raised before any arrivals.
    for (const QString &root : before) {
        if (!now.contains(root))
            emit DeviceRemoveComplete(VolumeDeviceType, 0, root, 0);
    }
    for (const QString &root : now) {
        if (!before.contains(root))
            emit DeviceArrival(VolumeDeviceType, 0, root, 0);
    }
}

void SysInfo::formLoadedChanged(bool loaded)
{
    // Stopping first means a repeated load restarts the timer cleanly, and an unload leaves it
    // stopped.
    m_timer->stop();
    if (!loaded)
        return;
    m_known = RemovableVolumes();
    m_timer->start();
}

QStringList SysInfo::RemovableVolumes()
{
    QStringList roots;
    // Only removable volumes count; fixed disks and shares never raise an event.
    for (const StorageVolume &volume : CurrentStorageVolumes().volumes()) {
        if (volume.removable)
            roots.append(volume.rootPath);
    }
    return roots;
}
