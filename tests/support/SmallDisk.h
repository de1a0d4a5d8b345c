#pragma once

#include <QString>

// A disk of its own for a folder, small and soon full: a tmpfs of the size given mounted on the
// folder while it lives (which takes the right to mount: root), and a file of its own that takes
// every byte left on it until it is given back, as another program filling the disk would.
class SmallDisk
{
public:
    SmallDisk(const QString &folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Why the disk could not be mounted; empty once it is.
    const QString &Failure() const { return m_failure; }
    // Takes every free byte but `left` (to within a page); false when more stayed free.
    bool Fill(qint64 left = 0);
    // Gives the bytes taken back.
    void Free();

    // The bytes free on it; -1 when unknown.
    qint64 Available() const;

private:
    QString m_folder;
    QString m_failure;
    bool m_mounted = false;
};
