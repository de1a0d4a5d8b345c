#pragma once

#include "platform/controls/Control.h"

#include <QStringList>

class QFileSystemWatcher;
class QListView;
class QStringListModel;

// The file list: the names of the files in a folder (Path) that match Pattern, in name order;
// hidden files are left out. Click runs when the operator chooses a file and when the program
// sets ListIndex. It starts on the program's current directory with the pattern "*.*". The list
// follows the folder: a file that another program adds or removes there shows at once.
class FileListBox : public Control
{
    Q_OBJECT

public:
    FileListBox(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::FileListBox; }

    QString Path() const { return m_path; }
    // Error 76 (path not found) for a folder that does not exist. Runs PathChange when the
    // folder changes.
    void setPath(const QString &path);
    QString Pattern() const { return m_pattern; }
    // Wildcards "*" and "?", several patterns separated by ";", letter case ignored ("*.txt"
    // lists "A.TXT" too). Runs PatternChange when the pattern changes.
    void setPattern(const QString &pattern);
    // The chosen file's name without its folder; empty without a choice.
    QString FileName() const;
    // An empty name clears the choice; a listed name chooses that file. Any other name clears the
    // choice too.
    void setFileName(const QString &fileName);
    QString List(qint32 index) const { return m_files.value(index); }
    qint32 ListCount() const { return qint32(m_files.size()); }
    // -1 for no choice; an index outside -1..ListCount()-1 raises error 380.
    qint32 ListIndex() const;
    void setListIndex(qint32 index);
    // Reads the folder again; the choice stays when its file is still there.
    void Refresh();

signals:
    void PathChange();
    void PatternChange();

protected:
    bool canTakeFocus() const override { return true; }
    void applyColors() override;

private:
    void read();
    void choose(qint32 index);

    QListView *m_view;
    QStringListModel *m_model;
    QFileSystemWatcher *m_watcher;
    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
    QStringList m_files;
    bool m_choosing = false;
};
