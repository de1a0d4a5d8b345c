/*
 * Tests that SysInfo reports removable volumes as they come and go, using the fixture's fake
 * volumes and events log. root names a stick's folder under media. The tests expect each
 * CheckVolumes call to report only changes since the previous look, and to ignore fixed volumes.
 */
#include "DrivesFixture.h"

#include <QSignalSpy>

namespace {

class SysInfoTest : public DrivesFixture
{
protected:
    QString root(const QString &name) const { return folder(QStringLiteral("media/") + name); }
};

TEST_F(SysInfoTest, ReportsRemovableVolumesThatComeAndGo)
{
    m_volumes->mounted.append(stick(QStringLiteral("BEFORE")));
    SysInfo &info = panel().SysInfo1;
    // The stick mounted before load raises no arrival.
    info.CheckVolumes();
    EXPECT_TRUE(panel().events.isEmpty()) << "volumes mounted at load raise nothing";

    m_volumes->mounted.append(stick(QStringLiteral("STICK")));
    m_volumes->mounted.append({folder(QStringLiteral("fixed")), QString(), false, true});
    info.CheckVolumes();
    // The second check finds nothing new, and the fixed volume is never reported.
    info.CheckVolumes();
    EXPECT_EQ(panel().events,
              QStringList{QStringLiteral("arrival 2 0 %1 0").arg(root(QStringLiteral("STICK")))});

    m_volumes->mounted.removeIf([](const StorageVolume &v) { return v.removable; });
    // Both removable volumes are reported as removed, in list order.
    info.CheckVolumes();
    const QString removal = QStringLiteral("removal 2 0 %1 0");
    EXPECT_EQ(panel().events.mid(1), (QStringList{removal.arg(root(QStringLiteral("BEFORE"))),
                                                  removal.arg(root(QStringLiteral("STICK")))}));
}

TEST_F(SysInfoTest, ItsTimerLooksWhileTheFormIsLoaded)
{
    SysInfo &info = panel().SysInfo1;
    QSignalSpy arrivals(&info, &SysInfo::DeviceArrival);
    m_volumes->mounted.append(stick(QStringLiteral("STICK")));
    // No CheckVolumes call is made here, so the control's own timer must notice the stick within 5
    // seconds. Argument 2 of the signal carries the root path.
    ASSERT_TRUE(arrivals.wait(5000));
    EXPECT_EQ(arrivals.takeFirst().at(2).toString(), root(QStringLiteral("STICK")));
}

} // namespace
