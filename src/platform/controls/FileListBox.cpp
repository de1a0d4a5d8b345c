/*
 * Lists a folder's files through a QStringListModel shown in a QListView; m_files holds the same
 * names as the model's rows, so a row number is an index into m_files. read rebuilds the list from
 * m_path and m_pattern, chooses again the name chosen before, and keeps the watcher on m_path
 * alone, so a change there calls read again. choose moves the selection with m_choosing set, which
 * keeps the selection handler from emitting Click; only the operator's selections and setListIndex
 * emit it.
 */
#include "platform/controls/FileListBox.h"

#include "platform/controls/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QListView>
#include <QScopedValueRollback>
#include <QStringListModel>

namespace {

// "*.*" means every file, also one without a dot in its name.
QStringList NameFilters(const QString &pattern)
{
    QStringList filters;
    for (const QString &part : pattern.split(u';', Qt::SkipEmptyParts))
        filters.append(part.trimmed() == QLatin1String("*.*") ? QStringLiteral("*")
                                                              : part.trimmed());
    // "*.txt; *.*" gives {"*.txt", "*"}; an empty pattern, or one of separators only, gives {"*"}.
    return filters.isEmpty() ? QStringList{QStringLiteral("*")} : filters;
}

} // namespace

FileListBox::FileListBox(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index), m_view(new QListView(containerArea())),
      m_model(new QStringListModel(m_view)), m_watcher(new QFileSystemWatcher(this)),
      m_path(QDir::cleanPath(QDir::currentPath()))
{
    // Connected before the first read, which starts the watch.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileListBox::read);
    initColors(vbWindowBackground, vbWindowText);
    m_view->setModel(m_model);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_choosing)
            emit Click();
    });
    attachWidget(m_view);
    watchWidget(m_view->viewport());
    // Fills the list and starts watching the current directory.
    read();
}

void FileListBox::setPath(const QString &path)
{
    // A relative path is taken from the current directory and cleaned: "../data/" from
    // /home/op/work gives "/home/op/data", so the same folder written two ways compares equal.
    const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    if (!QFileInfo(folder).isDir())
        RaiseVbError(VbError::PathNotFound, path);
    const bool changed = folder != m_path;
    m_path = folder;
    // The folder is read again even when Path is unchanged; PathChange runs only on a change.
    read();
    if (changed)
        emit PathChange();
}

void FileListBox::setPattern(const QString &pattern)
{
    const bool changed = pattern != m_pattern;
    m_pattern = pattern;
    read();
    if (changed)
        emit PatternChange();
}

QString FileListBox::FileName() const
{
    return m_files.value(ListIndex());
}

void FileListBox::setFileName(const QString &fileName)
{
    // An unlisted name gives -1 from indexOf; no Click runs, since choose sets m_choosing.
    choose(fileName.isEmpty() ? -1 : qint32(m_files.indexOf(fileName)));
}

qint32 FileListBox::ListIndex() const
{
    const QModelIndex current = m_view->currentIndex();
    // A row may be current without being selected, so a choice needs both.
    return current.isValid() && m_view->selectionModel()->isSelected(current) ? current.row() : -1;
}

void FileListBox::setListIndex(qint32 index)
{
    if (index < -1 || index >= ListCount())
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".ListIndex"));
    // Click is emitted here because choose keeps the selection handler quiet; it runs even when
    // the index is unchanged.
    choose(index);
    emit Click();
}

void FileListBox::Refresh()
{
    read();
}

void FileListBox::read()
{
    // Read before the model is replaced, which loses the selection.
    const QString chosen = FileName();
    if (m_watcher->directories() != QStringList{m_path}) {
        if (!m_watcher->directories().isEmpty())
            m_watcher->removePaths(m_watcher->directories());
        // A folder that cannot be watched (gone, no rights) is still read when asked to.
        if (QFileInfo(m_path).isDir())
            m_watcher->addPath(m_path);
    }
    QDir dir(m_path);
    dir.setNameFilters(NameFilters(m_pattern));
    // Without QDir::Hidden hidden files are left out; without QDir::CaseSensitive the filters
    // ignore letter case.
    m_files = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    {
        // Replacing the strings resets the model, which can change the selection without the
        // operator.
        QScopedValueRollback<bool> choosing(m_choosing, true);
        m_model->setStringList(m_files);
    }
    // The old name is found at its new row; a name gone gives -1 and clears the choice.
    choose(qint32(m_files.indexOf(chosen)));
}

void FileListBox::choose(qint32 index)
{
    QScopedValueRollback<bool> choosing(m_choosing, true);
    if (index < 0) {
        m_view->selectionModel()->clear();
        return;
    }
    // In single selection, making the row current also selects it.
    m_view->setCurrentIndex(m_model->index(index, 0));
}

void FileListBox::applyColors()
{
    setPaletteColors({QPalette::Base}, {QPalette::Text}, false);
}
