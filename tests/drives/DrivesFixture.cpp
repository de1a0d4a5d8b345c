/*
 * Implements the fixture shared by the drive, folder, file and SysInfo tests. The panel form's
 * handlers write each event their controls raise as a line of text in events. The fixture installs
 * the fake volumes, moves the current directory into the "disk" volume and builds the panel
 * lazily. TearDown undoes all of this: it unloads and deletes the panel first, and only then
 * restores the current directory and the volumes.
 */
#include "DrivesFixture.h"

#include "platform/controls/ControlWidgets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWidget>

PanelForm::PanelForm()
    : Form(QStringLiteral("frmPanel")), drvList(this, QStringLiteral("drvList")),
      DirList(this, QStringLiteral("DirList")), FilList(this, QStringLiteral("FilList")),
      SysInfo1(this, QStringLiteral("SysInfo1"))
{
    DirList.Move(0, 600, 4000, 4000);
    FilList.Move(4200, 600, 4000, 4000);
    // Each handler reads the control's state when the signal arrives, so the logged value is the
    // one after the change.
    connect(&drvList, &DriveListBox::Change, this,
            [this] { events.append(QStringLiteral("drive ") + drvList.Drive()); });
    connect(&DirList, &DirListBox::Change, this,
            [this] { events.append(QStringLiteral("dir ") + DirList.Path()); });
    connect(&FilList, &Control::Click, this,
            [this] { events.append(QStringLiteral("file ") + FilList.FileName()); });
    connect(&SysInfo1, &SysInfo::DeviceArrival, this,
            [this](qint32 type, qint32 id, const QString &name, qint32 data) {
                events.append(
                    QStringLiteral("arrival %1 %2 %3 %4").arg(type).arg(id).arg(name).arg(data));
            });
    connect(&SysInfo1, &SysInfo::DeviceRemoveComplete, this,
            [this](qint32 type, qint32 id, const QString &name, qint32 data) {
                events.append(
                    QStringLiteral("removal %1 %2 %3 %4").arg(type).arg(id).arg(name).arg(data));
            });
}

void DrivesFixture::SetUp()
{
    AppFixture::SetUp();
    // One fixed, labelled volume. Tests append removable ones with stick().
    m_volumes->mounted = {{folder(QStringLiteral("disk")), QStringLiteral("SYSTEM"), false, true}};
    SetStorageVolumes(m_volumes);
    m_previousCurrent = QDir::currentPath();
    // Putting the current directory inside "disk" makes the lists start on disk/program.
    QDir::setCurrent(folder(QStringLiteral("disk/program")));
}

void DrivesFixture::TearDown()
{
    if (m_panel)
        m_panel->Unload();
    // Deferred deletions run now, so the form is gone before the current directory and the volumes
    // are put back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QDir::setCurrent(m_previousCurrent);
    SetStorageVolumes(nullptr);
    AppFixture::TearDown();
}

QString DrivesFixture::folder(const QString &relative) const
{
    const QString path = tempPath(relative);
    // mkpath creates the folder and its parents, so the returned path exists. cleanPath makes it
    // compare equal to the paths the controls report.
    QDir().mkpath(path);
    return QDir::cleanPath(path);
}

void DrivesFixture::touch(const QString &relative) const
{
    QDir().mkpath(QFileInfo(tempPath(relative)).path());
    QFile file(tempPath(relative));
    // Opening for writing creates an empty file, which is closed when file goes out of scope.
    file.open(QIODevice::WriteOnly);
}

StorageVolume DrivesFixture::stick(const QString &name, bool ready) const
{
    // A removable volume under media/, labelled with its own name.
    return {folder(QStringLiteral("media/") + name), name, true, ready};
}

PanelForm &DrivesFixture::panel()
{
    if (!m_panel) {
        m_panel = new PanelForm;
        // Only the first call builds the form, after whatever volumes the test has set so far.
        m_panel->Load();
    }
    return *m_panel;
}

void DrivesFixture::showActive()
{
    panel().Show();
    QWidget *window = WindowOf(panel());
    window->activateWindow();
    // An ASSERT in a void helper returns only from the helper, so the calling test carries on
    // after a failure here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}
