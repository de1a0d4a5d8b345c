/*
 * Tracks a selection as a list of keys plus an index, with a flag marking the gap left by a
 * deleted current entry. The moves change only the index. select, forget and indexOf binary-search
 * by id, so the list must stay sorted by id. reset takes that order from its caller, and select
 * inserts at the sorted place.
 */
#include "platform/store/worklist/WorklistPosition.h"

#include <algorithm>

void WorklistPosition::reset(QList<WorklistKey> keys)
{
    m_keys = std::move(keys);
    // On an empty list, index 0 is both BOF and EOF.
    m_index = 0;
    m_betweenEntries = false;
}

std::optional<WorklistKey> WorklistPosition::current() const
{
    if (m_betweenEntries || bof() || eof())
        return std::nullopt;
    return m_keys.at(m_index);
}

bool WorklistPosition::moveFirst()
{
    m_betweenEntries = false;
    m_index = 0;
    return !m_keys.isEmpty();
}

bool WorklistPosition::moveLast()
{
    m_betweenEntries = false;
    // On an empty list the index stays 0 and false is returned.
    m_index = std::max<qsizetype>(m_keys.size() - 1, 0);
    return !m_keys.isEmpty();
}

bool WorklistPosition::moveNext()
{
    // After removeCurrent the index already points at the follower, so clearing the flag makes it
    // current.
    if (m_betweenEntries) {
        // The entry after the deleted one has taken its index.
        m_betweenEntries = false;
        return true;
    }
    if (eof())
        return false;
    ++m_index;
    return true;
}

bool WorklistPosition::movePrevious()
{
    if (m_betweenEntries) {
        m_betweenEntries = false;
        // A removed first entry leaves the index at -1, which is BOF.
        --m_index;
        return true;
    }
    if (bof())
        return false;
    --m_index;
    return true;
}

void WorklistPosition::select(const WorklistKey &key)
{
    m_betweenEntries = false;
    // With keys {3,7,9}, selecting id 5 finds no match, inserts it at index 1 (giving {3,5,7,9})
    // and makes it current.
    qsizetype index = indexOf(key.id);
    if (index < 0) {
        const auto place =
            std::lower_bound(m_keys.begin(), m_keys.end(), key.id,
                             [](const WorklistKey &entry, qint32 id) { return entry.id < id; });
        index = place - m_keys.begin();
        m_keys.insert(index, key);
    }
    // The cup is refreshed even when the key was already listed.
    m_keys[index].sampleCupNum = key.sampleCupNum;
    m_index = index;
}

void WorklistPosition::forget(qint32 id)
{
    const qsizetype index = indexOf(id);
    if (index >= 0)
        m_keys.remove(index);
    m_betweenEntries = false;
    // Ends at EOF, so no entry is current.
    m_index = m_keys.size();
}

void WorklistPosition::removeCurrent()
{
    // Does nothing at either end, or when already between entries.
    if (!current())
        return;
    m_keys.remove(m_index);
    m_betweenEntries = true;
}

qsizetype WorklistPosition::indexOf(qint32 id) const
{
    const auto found =
        std::lower_bound(m_keys.begin(), m_keys.end(), id,
                         [](const WorklistKey &entry, qint32 key) { return entry.id < key; });
    return found != m_keys.end() && found->id == id ? found - m_keys.begin() : -1;
}
