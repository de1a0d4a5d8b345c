/*
 * Tests DriveListBox against the fake volume list from DrivesFixture. It also tests the free
 * functions VolumeOfPath and OperatorVolumes through parameterised cases. The fixture starts with
 * one fixed volume, "disk", which holds the current directory. Tests append volumes to m_volumes
 * before their first call to panel(), or call Refresh afterwards. Each Change is logged as text in
 * panel().events, so tests check both the resulting Drive and whether Change fired.
 */
#include "DrivesFixture.h"
#include "components/ComError.h"
#include "platform/controls/ControlWidgets.h"
#include "platform/controls/SystemStorageVolumes.h"
#include "platform/controls/VbError.h"
#include "support/ErrorNumber.h"

#include <QComboBox>
#include <QDir>

namespace {

class DriveListBoxTest : public DrivesFixture
{};

TEST_F(DriveListBoxTest, ListsTheVolumesAndStartsOnTheCurrentDirectorysVolume)
{
    m_volumes->mounted.append(stick(QStringLiteral("STICK")));
    // A volume without a label is listed as its bare path, while a labelled one gets " [label]"
    // appended, as the expectations below show.
    m_volumes->mounted.append({folder(QStringLiteral("share")), QString(), false, true});
    DriveListBox &drives = panel().drvList;
    ASSERT_EQ(drives.ListCount(), 3);
    EXPECT_EQ(drives.List(0), folder(QStringLiteral("disk")) + QStringLiteral(" [SYSTEM]"));
    EXPECT_EQ(drives.List(1), folder(QStringLiteral("media/STICK")) + QStringLiteral(" [STICK]"));
    EXPECT_EQ(drives.List(2), folder(QStringLiteral("share")));
    EXPECT_EQ(drives.Drive(), folder(QStringLiteral("disk")));
    EXPECT_EQ(drives.ListIndex(), 0);
    // Starting on the current directory's volume raises no Change.
    EXPECT_TRUE(panel().events.isEmpty());
}

TEST_F(DriveListBoxTest, SettingTheDriveChoosesTheVolumeHoldingThePath)
{
    m_volumes->mounted.append(stick(QStringLiteral("STICK")));
    DriveListBox &drives = panel().drvList;
    // A path inside a volume selects that volume, and Drive reports the volume's root rather than
    // the path given.
    drives.setDrive(folder(QStringLiteral("media/STICK/sub")));
    EXPECT_EQ(drives.Drive(), folder(QStringLiteral("media/STICK")));
    EXPECT_EQ(drives.ListIndex(), 1);
    // Choosing the volume that is already chosen adds no second "drive" line.
    drives.setDrive(folder(QStringLiteral("media/STICK")));
    EXPECT_EQ(panel().events,
              QStringList{QStringLiteral("drive ") + folder(QStringLiteral("media/STICK"))})
        << "choosing the chosen volume again changes nothing";
}

TEST_F(DriveListBoxTest, PathOnNoListedVolumeIsDeviceUnavailable)
{
    DriveListBox &drives = panel().drvList;
    // "elsewhere" lies in the test's temporary folder but outside "disk" and every listed volume.
    EXPECT_EQ(ErrorNumberOf([&] { drives.setDrive(folder(QStringLiteral("elsewhere"))); }),
              VbError::DeviceUnavailable);
    // A volume at /media/STICK2 does not hold /media/STICK: names are not prefixes.
    m_volumes->mounted.append(stick(QStringLiteral("STICK2")));
    // The panel is already loaded, so the new volume only appears after Refresh.
    drives.Refresh();
    EXPECT_EQ(ErrorNumberOf([&] { drives.setDrive(folder(QStringLiteral("media/STICK"))); }),
              VbError::DeviceUnavailable);
    // A refused setDrive leaves Drive on "disk" and raises nothing.
    EXPECT_EQ(drives.Drive(), folder(QStringLiteral("disk")));
    EXPECT_TRUE(panel().events.isEmpty());
}

TEST_F(DriveListBoxTest, OperatorChoosingAVolumeRunsChange)
{
    m_volumes->mounted.append(stick(QStringLiteral("STICK")));
    auto *combo = qobject_cast<QComboBox *>(WidgetOf(panel().drvList));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(1);
    // The test emits activated itself, the signal a combo box sends for an operator's choice.
    // Sending it twice for the same index still yields a single Change.
    emit combo->activated(1);
    emit combo->activated(1);
    EXPECT_EQ(panel().events,
              QStringList{QStringLiteral("drive ") + folder(QStringLiteral("media/STICK"))});
}

TEST_F(DriveListBoxTest, RefreshKeepsAMountedChoiceAndDropsARemovedOne)
{
    m_volumes->mounted.append(stick(QStringLiteral("STICK")));
    DriveListBox &drives = panel().drvList;
    drives.setDrive(folder(QStringLiteral("media/STICK")));
    m_volumes->mounted.append(stick(QStringLiteral("CARD")));
    // Refresh adds CARD and keeps STICK chosen at index 1.
    drives.Refresh();
    EXPECT_EQ(drives.ListCount(), 3);
    EXPECT_EQ(drives.Drive(), folder(QStringLiteral("media/STICK")));
    EXPECT_EQ(drives.ListIndex(), 1);

    // Index 1 of the mounted list is STICK, because "disk" is at 0 and CARD at 2.
    m_volumes->mounted.removeAt(1);
    drives.Refresh();
    EXPECT_EQ(drives.ListCount(), 2);
    EXPECT_EQ(drives.Drive(), folder(QStringLiteral("disk")));
    EXPECT_EQ(drives.ListIndex(), 0);
    EXPECT_EQ(panel().events.size(), 1) << "a refresh raises no Change";
}

// One VolumeOfPath case: the volume roots, the path to look up and the root expected, which is
// empty when nothing should be found.
struct VolumeCase
{
    const char *name;
    QStringList roots;
    const char *path;
    const char *volume;
};

// Gives gtest the case name to print in failure messages.
void PrintTo(const VolumeCase &c, std::ostream *out)
{
    *out << c.name;
}

class VolumeOfPathTest : public ::testing::TestWithParam<VolumeCase>
{};

TEST_P(VolumeOfPathTest, TakesTheDeepestVolumeHoldingThePath)
{
    QList<StorageVolume> volumes;
    // Only the root path matters here. Every volume is unlabelled, fixed and ready.
    for (const QString &root : GetParam().roots)
        volumes.append({root, QString(), false, true});
    const std::optional<StorageVolume> found =
        VolumeOfPath(volumes, QString::fromLatin1(GetParam().path));
    // An empty optional is compared as an empty string, which matches NoRootVolume's expectation.
    EXPECT_EQ(found ? found->rootPath : QString(), QString::fromLatin1(GetParam().volume));
}

// NamePrefixIsNotAFolder shows that /media/ab is not inside /media/a. NestedMounts lists the roots
// out of order, so the deepest must win whatever the order. DotsCleaned resolves /media/a/../b to
// /media/b, which falls to "/".
INSTANTIATE_TEST_SUITE_P(
    Paths, VolumeOfPathTest,
    ::testing::Values(
        VolumeCase{"Root", {"/", "/media/a"}, "/home/op", "/"},
        VolumeCase{"Mounted", {"/", "/media/a"}, "/media/a/x/y", "/media/a"},
        VolumeCase{"MountPointItself", {"/", "/media/a"}, "/media/a", "/media/a"},
        VolumeCase{"NamePrefixIsNotAFolder", {"/", "/media/a"}, "/media/ab/x", "/"},
        VolumeCase{"NestedMounts", {"/media/a/b", "/", "/media/a"}, "/media/a/b/c", "/media/a/b"},
        VolumeCase{"DotsCleaned", {"/", "/media/a"}, "/media/a/../b", "/"},
        VolumeCase{"NoRootVolume", {"/media/a"}, "/home", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// A mount table and the volumes OperatorVolumes is expected to return from it, in order.
struct MountTableCase
{
    const char *name;
    QList<MountedFileSystem> mounts;
    QList<StorageVolume> volumes;
};

void PrintTo(const MountTableCase &c, std::ostream *out)
{
    *out << c.name;
}

class OperatorVolumesTest : public ::testing::TestWithParam<MountTableCase>
{};

TEST_P(OperatorVolumesTest, KeepsTheOperatorsVolumesAndAlwaysTheRoot)
{
    EXPECT_EQ(OperatorVolumes(GetParam().mounts), GetParam().volumes);
}

// In the expectations, a volume keeps the first, fourth, fifth and sixth fields of its mount
// entry.
const MountedFileSystem Proc{"/proc", "proc", "proc", "", false, true};
const MountedFileSystem Pts{"/dev/pts", "devpts", "devpts", "", false, true};
const MountedFileSystem Stick{"/media/op/STICK", "/dev/sdb1", "vfat", "STICK", true, true};
const StorageVolume RootVolume{"/", "", false, true};
const StorageVolume StickVolume{"/media/op/STICK", "STICK", true, true};

// Desktop drops proc, /boot/efi, the squashfs snap and the tmpfs /run, and keeps the root, the
// stick, the unready card and the NFS mount. When "/" has no entry or sits on overlay, an
// unlabelled RootVolume is returned, placed ahead of any stick.
INSTANTIATE_TEST_SUITE_P(
    Machines, OperatorVolumesTest,
    ::testing::Values(MountTableCase{"Desktop",
                                     {{"/", "/dev/sda2", "ext4", "SYSTEM", false, true},
                                      Proc,
                                      {"/boot/efi", "/dev/sda1", "vfat", "", false, true},
                                      {"/snap/tool/12", "/dev/loop3", "squashfs", "", false, true},
                                      {"/run", "tmpfs", "tmpfs", "", false, true},
                                      Stick,
                                      {"/media/op/CARD", "/dev/sdc1", "exfat", "CARD", true, false},
                                      {"/mnt/lab", "server:/lab", "nfs4", "", false, true}},
                                     {{"/", "SYSTEM", false, true},
                                      StickVolume,
                                      {"/media/op/CARD", "CARD", true, false},
                                      {"/mnt/lab", "", false, true}}},
                      MountTableCase{"ContainerRootOnOverlay",
                                     {{"/", "overlay", "overlay", "", false, true}, Proc, Pts},
                                     {RootVolume}},
                      MountTableCase{"ChrootRootIsNoMount", {Proc, Pts}, {RootVolume}},
                      MountTableCase{"ChrootWithAStick", {Proc, Stick}, {RootVolume, StickVolume}},
                      MountTableCase{"NoMountTable", {}, {RootVolume}}),
    [](const auto &info) { return std::string(info.param.name); });

// Where "/" is no mount, the drive list still offers it, and every folder is on it.
TEST_F(DriveListBoxTest, AMachineWithoutARootMountStillOffersTheRoot)
{
    // The fake is replaced by SystemStorageVolumes fed a mount table holding only proc. The list
    // therefore holds just the root that OperatorVolumes supplies.
    SetStorageVolumes(
        std::make_shared<SystemStorageVolumes>([] { return QList<MountedFileSystem>{Proc}; }));
    DriveListBox &drives = panel().drvList;
    ASSERT_EQ(drives.ListCount(), 1);
    EXPECT_EQ(drives.List(0), QStringLiteral("/"));
    EXPECT_EQ(drives.Drive(), QStringLiteral("/"));
    // The temporary folder lies on "/", so ErrorNumberOf gives 0 and Drive stays "/".
    EXPECT_EQ(ErrorNumberOf([&] { drives.setDrive(QDir::tempPath()); }), 0);
    EXPECT_EQ(drives.Drive(), QStringLiteral("/"));
}

} // namespace
