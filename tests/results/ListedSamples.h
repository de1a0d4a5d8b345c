#pragma once

#include "components/ReviewData.h"

#include <QList>
#include <algorithm>

// A kind's samples held in memory, stepped through as the store's record objects step: a
// re-read takes what is stored now and stands on the first; past either end Eof or Bof holds,
// both when nothing is selected. A search keeps only some of the stored keys until the next
// re-read.
class ListedSamples final : public SampleCollab
{
public:
    explicit ListedSamples(QList<qint32> keys = {}) : stored(std::move(keys)) {}

    // What the store holds; a selection read earlier keeps what it read.
    QList<qint32> stored;
    // A failing record object answers False to every read and move.
    bool failing = false;

    bool RefreshByDateTime(const QDateTime &, const QDateTime &) override
    {
        if (failing)
            return false;
        Select(stored);
        return true;
    }
    bool FetchByKey(qint32 lPrimaryKey) override
    {
        if (failing)
            return false;
        Select(stored.contains(lPrimaryKey) ? QList<qint32>{lPrimaryKey} : QList<qint32>());
        return !Eof();
    }
    void Search(const QList<qint32> &keys) { Select(keys); }
    bool MoveFirst() override { return Stand(0); }
    bool MoveLast() override { return Stand(m_selected.size() - 1); }
    bool MoveNext() override { return Stand(m_at + 1); }
    bool MovePrevious() override { return Stand(m_at - 1); }
    bool Eof() override { return m_selected.isEmpty() || m_at >= m_selected.size(); }
    bool Bof() override { return m_selected.isEmpty() || m_at < 0; }
    bool GoToRec(qint32 lPrimaryKey) override
    {
        const qsizetype at = m_selected.indexOf(lPrimaryKey);
        return at >= 0 && Stand(at);
    }
    void Close() override {}
    qint32 PrimaryKey() override { return Eof() || Bof() ? 0 : m_selected[m_at]; }
    qint32 SampleID() override { return PrimaryKey(); }
    qint32 SampleStatus() override { return 20; }
    qint16 SampleCupNum() override { return 1; }
    QDateTime TimeRead() override { return {}; }
    // The screen's steps never ask for a listing of these samples.
    std::shared_ptr<const SampleListing> Listing() override { return nullptr; }

private:
    void Select(const QList<qint32> &keys)
    {
        m_selected = keys;
        m_at = 0;
    }
    bool Stand(qsizetype at)
    {
        if (failing)
            return false;
        m_at = std::clamp<qsizetype>(at, -1, m_selected.size());
        return !Eof() && !Bof();
    }

    QList<qint32> m_selected;
    qsizetype m_at = 0;
};
