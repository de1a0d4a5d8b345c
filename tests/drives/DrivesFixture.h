#pragma once

#include "platform/controls/DirListBox.h"
#include "platform/controls/DriveListBox.h"
#include "platform/controls/FileListBox.h"
#include "platform/controls/Form.h"
#include "platform/controls/SysInfo.h"
#include "support/AppFixture.h"
#include "support/FakeStorageVolumes.h"

#include <QPointer>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The file panel of a screen: drive, folder and file lists and the system-information control,
// with the events they raised.
class PanelForm : public Form
{
public:
    PanelForm();

    DriveListBox drvList;
    DirListBox DirList;
    FileListBox FilList;
    SysInfo SysInfo1;
    QStringList events;
};

// Temporary folders as volumes: a fixed volume "disk" (the current directory is on it) and
// removable ones made with stick(). The form is made after the volumes are set.
class DrivesFixture : public AppFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A folder of the test, made when missing.
    QString folder(const QString &relative) const;
    void touch(const QString &relative) const;
    StorageVolume stick(const QString &name, bool ready = true) const;
    PanelForm &panel();
    // Shows the panel as the active window, so that clicks reach its lists as on a desktop.
    void showActive();

    std::shared_ptr<FakeStorageVolumes> m_volumes = std::make_shared<FakeStorageVolumes>();

private:
    QString m_previousCurrent;
    QPointer<PanelForm> m_panel;
};
