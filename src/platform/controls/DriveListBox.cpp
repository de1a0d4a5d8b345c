/*
 * Keeps m_volumes and the combo's items in the same order, so a combo row is an index into
 * m_volumes, while m_drive holds the chosen volume's root folder. An operator pick, setDrive and
 * setListIndex all end in choose, which moves the row, sets m_drive and emits Change, and only
 * when the root differs. indexOf maps any path to the row of the volume that holds it. The combo's
 * signals are blocked whenever the program moves its row.
 */
#include "platform/controls/DriveListBox.h"

#include "platform/controls/VbError.h"

#include <QComboBox>
#include <QDir>
#include <QSignalBlocker>

namespace {

QString ShownText(const StorageVolume &volume)
{
    return volume.name.isEmpty() ? volume.rootPath
                                 : QStringLiteral("%1 [%2]").arg(volume.rootPath, volume.name);
}

} // namespace

DriveListBox::DriveListBox(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index), m_combo(new QComboBox(containerArea()))
{
    initColors(vbWindowBackground, vbWindowText);
    m_combo->setEditable(false);
    connect(m_combo, &QComboBox::activated, this, [this](int chosen) {
        // value() gives an empty volume for a row outside the list; picking the volume already
        // chosen runs no Change.
        if (m_volumes.value(chosen).rootPath != m_drive)
            choose(chosen);
    });
    attachWidget(m_combo);
    fill();
    // No volume holding the current directory gives -1: m_drive is then empty and the combo shows
    // no row.
    const qint32 current = indexOf(QDir::currentPath());
    m_drive = m_volumes.value(current).rootPath;
    m_combo->setCurrentIndex(current);
}

QString DriveListBox::Drive() const
{
    return m_drive;
}

void DriveListBox::setDrive(const QString &path)
{
    const qint32 index = indexOf(path);
    if (index < 0)
        RaiseVbError(VbError::DeviceUnavailable, path);
    // A path on the chosen volume changes nothing, so setDrive("/home") while on "/" runs no
    // Change.
    if (m_volumes[index].rootPath != m_drive)
        choose(index);
}

QString DriveListBox::List(qint32 index) const
{
    // An index outside 0..ListCount()-1 gives an empty text.
    return index >= 0 && index < m_volumes.size() ? ShownText(m_volumes[index]) : QString();
}

qint32 DriveListBox::ListCount() const
{
    return qint32(m_volumes.size());
}

qint32 DriveListBox::ListIndex() const
{
    return m_combo->currentIndex();
}

void DriveListBox::setListIndex(qint32 index)
{
    if (index < 0 || index >= ListCount())
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".ListIndex"));
    if (m_volumes[index].rootPath != m_drive)
        choose(index);
}

void DriveListBox::Refresh()
{
    fill();
    qint32 index = indexOf(m_drive);
    // The second test catches a volume gone: when "/media/op/STICK" is unmounted, its path falls
    // in the volume "/", whose root differs, so the current directory's volume is taken.
    if (index < 0 || m_volumes[index].rootPath != m_drive) {
        index = indexOf(QDir::currentPath());
        m_drive = m_volumes.value(index).rootPath;
    }
    // Signals blocked and no Change emitted: a refresh moves the choice silently.
    const QSignalBlocker blocker(m_combo);
    m_combo->setCurrentIndex(index);
}

void DriveListBox::fill()
{
    m_volumes = CurrentStorageVolumes().volumes();
    const QSignalBlocker blocker(m_combo);
    m_combo->clear();
    for (const StorageVolume &volume : m_volumes)
        m_combo->addItem(ShownText(volume));
}

void DriveListBox::choose(qint32 index)
{
    // m_drive is set before Change, so its handlers read the new Drive.
    m_drive = m_volumes[index].rootPath;
    {
        const QSignalBlocker blocker(m_combo);
        m_combo->setCurrentIndex(index);
    }
    emit Change();
}

qint32 DriveListBox::indexOf(const QString &path) const
{
    const std::optional<StorageVolume> volume = VolumeOfPath(m_volumes, path);
    // The row is found by comparing whole StorageVolume values, not only root folders.
    return volume ? qint32(m_volumes.indexOf(*volume)) : -1;
}

void DriveListBox::applyColors()
{
    setPaletteColors({QPalette::Base, QPalette::Button}, {QPalette::Text, QPalette::ButtonText},
                     false);
}
