#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

// One entry of a record object's selection: its key, and its cup so that walking the
// selection for a cup reads no rows.
struct WorklistKey
{
    qint32 id = 0;
    qint32 sampleCupNum = 0;
};

// The selection of a worklist record object, in key order, and where it stands in it: on an
// entry, before the first (BOF), past the last (EOF), or between two entries after the current
// one was deleted.
class WorklistPosition
{
public:
    // The new selection with its first entry current.
    void reset(QList<WorklistKey> keys);

    bool bof() const { return m_keys.isEmpty() || m_index < 0; }
    bool eof() const { return m_keys.isEmpty() || m_index >= m_keys.size(); }
    qsizetype size() const { return m_keys.size(); }
    // The current entry; none at either end and after removeCurrent() or loseCurrent().
    std::optional<WorklistKey> current() const;

    // False when there is nothing to move to.
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    bool movePrevious();

    // Makes the entry with that key current, first adding it at its place when the selection
    // lacks it.
    void select(const WorklistKey &key);
    // Drops the entry (when the selection holds it) and leaves no entry current.
    void forget(qint32 id);
    // The current entry was deleted: no entry is current; the next move goes to its neighbour.
    void removeCurrent();

private:
    qsizetype indexOf(qint32 id) const;

    QList<WorklistKey> m_keys;
    // -1 BOF, size() EOF.
    qsizetype m_index = 0;
    bool m_betweenEntries = false;
};
