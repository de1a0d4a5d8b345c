#pragma once

#include "platform/controls/Control.h"
#include "platform/controls/StorageVolumes.h"

class QComboBox;

// The drive list: a drop-down of the mounted volumes (CurrentStorageVolumes()), shown as their
// root folder and label. It starts on the volume of the program's current directory. Change
// runs when the chosen volume changes, by the operator or by the program.
class DriveListBox : public Control
{
    Q_OBJECT

public:
    DriveListBox(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::DriveListBox; }

    // The root folder of the chosen volume ("/", "/media/operator/STICK").
    QString Drive() const;
    // Chooses the volume that holds the path (its root folder or any folder on it); error 68
    // (device unavailable) when no listed volume holds it. A volume without a medium can be
    // chosen; the folder list refuses it.
    void setDrive(const QString &path);
    // The texts shown, in the order of the volumes.
    QString List(qint32 index) const;
    qint32 ListCount() const;
    qint32 ListIndex() const;
    void setListIndex(qint32 index);
    // Reads the volumes again. The choice stays while its volume is mounted; otherwise the volume
    // of the current directory is chosen, without Change.
    void Refresh();

signals:
    void Change();

protected:
    bool canTakeFocus() const override { return true; }
    void applyColors() override;

private:
    void fill();
    void choose(qint32 index);
    qint32 indexOf(const QString &path) const;

    QComboBox *m_combo;
    QList<StorageVolume> m_volumes;
    QString m_drive;
};
