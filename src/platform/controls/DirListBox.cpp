/*
 * Shows a folder tree as a flat list: the path's ancestors from its volume root down, indented by
 * depth, then its subfolders one level deeper. display rebuilds the rows and the two lists that
 * List reads, and setPath validates first and raises Change only when the path moves. An activated
 * row is opened later from the event loop, falling back to Refresh if the folder has vanished.
 */
#include "platform/controls/DirListBox.h"

#include "components/ComError.h"

#include "platform/controls/StorageVolumes.h"
#include "platform/controls/VbError.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStyle>

namespace {

// Each row stores its full folder path under this role, read back when the row is activated.
constexpr int PathRole = Qt::UserRole;

QString CleanAbsolute(const QString &path)
{
    // Relative paths resolve against the process's current directory, and cleanPath drops . and ..
    // parts and doubled separators.
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// The folders from the volume's root down to the path.
QStringList AncestorsOf(const QString &path)
{
    const std::optional<StorageVolume> volume =
        VolumeOfPath(CurrentStorageVolumes().volumes(), path);
    // A path on no known volume climbs to the filesystem root.
    const QString root = volume ? volume->rootPath : QStringLiteral("/");
    QStringList ancestors;
    // For /data/a/b on a volume rooted at /data this gives /data, /data/a, /data/a/b.
    for (QString folder = path;; folder = QFileInfo(folder).path()) {
        ancestors.prepend(folder);
        if (folder == root || QDir(folder).isRoot())
            break;
    }
    return ancestors;
}

QString ShownName(const QString &folder)
{
    const QString name = QFileInfo(folder).fileName();
    // A root such as / has no file name, so the whole path is shown instead.
    return name.isEmpty() ? folder : name;
}

} // namespace

DirListBox::DirListBox(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index), m_view(new QListWidget(containerArea()))
{
    initColors(vbWindowBackground, vbWindowText);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click or Enter. The list is rebuilt once the view has finished with the event,
    // since rebuilding deletes the item it is still working on.
    connect(m_view, &QAbstractItemView::activated, this, [this](const QModelIndex &row) {
        const QString folder = row.data(PathRole).toString();
        QMetaObject::invokeMethod(
            this, [this, folder] { open(folder); }, Qt::QueuedConnection);
    });
    attachWidget(m_view);
    watchWidget(m_view->viewport());
    display(CleanAbsolute(QDir::currentPath()));
}

void DirListBox::setPath(const QString &path)
{
    const QString folder = CleanAbsolute(path);
    const std::optional<StorageVolume> volume =
        VolumeOfPath(CurrentStorageVolumes().volumes(), folder);
    if (volume && !volume->ready)
        RaiseVbError(VbError::DeviceUnavailable, path);
    if (!QFileInfo(folder).isDir())
        RaiseVbError(VbError::PathNotFound, path);
    // Compared before display overwrites m_path.
    const bool changed = folder != m_path;
    display(folder);
    if (changed)
        emit Change();
}

QString DirListBox::List(qint32 index) const
{
    // Non-negative indexes reach the subfolders, out of range giving an empty string; negative
    // ones count back through the ancestors, -1 being the path itself and -2 its parent.
    if (index >= 0)
        return m_folders.value(index);
    const qsizetype ancestor = m_ancestors.size() + index;
    return ancestor >= 0 ? m_ancestors[ancestor] : QString();
}

void DirListBox::Refresh()
{
    QString folder = m_path;
    // Climbs until it reaches a folder that still exists or the root, so a deleted current folder
    // falls back to its nearest surviving ancestor.
    while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot())
        folder = QFileInfo(folder).path();
    const bool changed = folder != m_path;
    display(folder);
    if (changed)
        emit Change();
}

void DirListBox::display(const QString &path)
{
    m_path = path;
    m_ancestors = AncestorsOf(path);
    m_folders.clear();
    const QDir dir(path);
    for (const QString &entry :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        m_folders.append(dir.filePath(entry));

    m_view->clear();
    const QIcon openIcon = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    const auto addRow = [this](const QString &folder, const QIcon &icon, qsizetype depth) {
        auto *item = new QListWidgetItem(icon, QString(int(depth) * 2, u' ') + ShownName(folder));
        item->setData(PathRole, folder);
        m_view->addItem(item);
        return item;
    };
    for (qsizetype depth = 0; depth < m_ancestors.size(); ++depth)
        m_view->setCurrentItem(addRow(m_ancestors[depth], openIcon, depth));
    for (const QString &folder : m_folders)
        addRow(folder, closedIcon, m_ancestors.size());
}

void DirListBox::open(const QString &folder)
{
    try {
        setPath(folder);
    } catch (const ComError &) {
        // Gone since the list was read: show what is there now.
        Refresh();
    }
}

void DirListBox::applyColors()
{
    setPaletteColors({QPalette::Base}, {QPalette::Text}, false);
}
