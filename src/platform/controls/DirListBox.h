#pragma once

#include "platform/controls/Control.h"

#include <QStringList>

class QListWidget;

// The folder list: the folders from the root of the current folder's volume down to the current
// folder (Path), then the folders in it, in name order; hidden folders are left out. The
// operator opens a folder with a double click or Enter. Change runs when Path changes, by the
// operator or by the program. It starts on the program's current directory.
class DirListBox : public Control
{
    Q_OBJECT

public:
    DirListBox(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::DirListBox; }

    QString Path() const { return m_path; }
    // Error 76 (path not found) for a folder that does not exist; error 68 (device unavailable)
    // when its volume has no medium. Nothing changes then.
    void setPath(const QString &path);
    // The folders in Path as full paths, 0 to ListCount() - 1; List(-1) is Path itself, List(-2)
    // its parent and so on up to the root of its volume. An empty text for any other index.
    QString List(qint32 index) const;
    qint32 ListCount() const { return qint32(m_folders.size()); }
    // Reads the folders in Path again (the folder itself gone: its nearest existing parent).
    void Refresh();

signals:
    void Change();

protected:
    bool canTakeFocus() const override { return true; }
    void applyColors() override;

private:
    void display(const QString &path);
    void open(const QString &folder);

    QListWidget *m_view;
    QString m_path;
    // Root first, Path last.
    QStringList m_ancestors;
    QStringList m_folders;
};
