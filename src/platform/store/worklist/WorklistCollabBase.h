/*
 * Implements the record-object protocol shared by the worklist kinds over a WorklistSelection of
 * keys and cups. Moving, searching and requerying work on the selection alone. A property read
 * fetches the current entry's row through WorklistKindStatements and caches it until the position
 * points at another key. Setters copy that row into m_pending, or AddNew starts an empty one, and
 * Update writes it in one transaction through the shared-row and kind-row statements. Any move,
 * search or requery drops unwritten values, and after Close every call that checks openness raises
 * NotOpen.
 */
#pragma once

#include "components/WorklistData.h"
#include "platform/store/Database.h"
#include "platform/store/Transaction.h"
#include "platform/store/WorklistError.h"
#include "platform/store/worklist/WorklistCups.h"
#include "platform/store/worklist/WorklistEntryStatements.h"
#include "platform/store/worklist/WorklistKindStatements.h"
#include "platform/store/worklist/WorklistSelection.h"
#include "platform/store/worklist/WorklistTestKits.h"
#include "platform/store/worklist/WorklistTimeCreated.h"

#include <memory>
#include <optional>

// What the four worklist record objects share: stepping through the selection, reading the
// current entry (read once and kept while it stays current), editing and writing it. Interface
// is the kind's interface, Record its record.
template <typename Interface, typename Record> class WorklistCollabBase : public Interface
{
public:
    // Members are built in declaration order, so m_database must stay declared first: every later
    // initializer dereferences it.
    WorklistCollabBase(std::shared_ptr<Database> database, const WorklistKindTable<Record> &table)
        : m_database(std::move(database)), m_selection(*m_database, table.names),
          m_entries(*m_database, table.names.kind), m_rows(*m_database, table), m_cups(*m_database),
          m_testKits(*m_database)
    {}

    void Fetch() override { selectAll(); }
    void Requery() override { selectAll(); }
    bool MoveFirst() override { return startMove().moveFirst(); }
    bool MoveLast() override { return startMove().moveLast(); }
    bool MoveNext() override { return startMove().moveNext(); }
    bool MovePrevious() override { return startMove().movePrevious(); }
    bool Eof() override { return position().eof(); }
    bool Bof() override { return position().bof(); }

    bool GoToRec(qint32 lPrimaryKey) override
    {
        WorklistPosition &moving = startMove();
        // The row is read straight away, so a key whose row has gone is caught here; m_row is left
        // empty in that case.
        m_row = m_rows.select(lPrimaryKey);
        if (!m_row) {
            moving.forget(lPrimaryKey);
            return false;
        }
        // The fetched row is now the cached entry, so the next property read runs no query.
        moving.select({m_row->id, m_row->sampleCupNum});
        return true;
    }

    void AddNew() override
    {
        requireOpen();
        // An empty record is pending; nothing exists in the database until Update.
        m_pending.emplace();
        m_pendingIsNew = true;
    }

    void Update() override
    {
        requireOpen();
        if (!m_pending) {
            // There is nothing to write, but Update still raises when there is no current entry or
            // its row has gone.
            currentRow("Update");
            return;
        }
        // Written from a copy and reset only afterwards: if write throws, m_pending keeps the
        // values, so the caller can retry or call CancelUpdate.
        Record record = *m_pending;
        write(record);
        m_pending.reset();
        // The written record, holding the key and time that insert filled in, becomes the cached
        // row, and the position moves to it; for a new entry that is its new key.
        m_row = record;
        position().select({record.id, record.sampleCupNum});
    }

    void CancelUpdate() override
    {
        requireOpen();
        m_pending.reset();
    }

    void Delete() override
    {
        requireOpen();
        // AddNew followed by Delete only throws away the new record; no row is touched.
        const bool cancelsNewEntry = m_pending && m_pendingIsNew;
        m_pending.reset();
        if (cancelsNewEntry)
            return;
        const std::optional<WorklistKey> key = position().current();
        if (!key)
            WorklistError::RaiseNoCurrentEntry(QStringLiteral("Delete"));
        // When remove raises, because the entry has gone or is a started patient entry,
        // removeCurrent is skipped and the position stays where it was.
        m_entries.remove(key->id);
        position().removeCurrent();
        m_row.reset();
    }

    void Close() override
    {
        // From here on, every call that goes through requireOpen raises NotOpen; nothing here
        // clears m_closed.
        m_closed = true;
        m_pending.reset();
        m_row.reset();
    }

    // Read from the selection, as the cup is: the key of an entry stepped to that has left the
    // worklist since is still known, and GoToRec with it tells whether the entry is there.
    qint32 PrimaryKey() override
    {
        requireOpen();
        // While an edit is pending its key is reported; for an added record that is the default
        // key until Update fills in the real one.
        if (m_pending)
            return m_pending->id;
        const std::optional<WorklistKey> key = position().current();
        if (!key)
            WorklistError::RaiseNoCurrentEntry(QStringLiteral("PrimaryKey"));
        return key->id;
    }
    qint32 SampleStatus() override { return entry("SampleStatus").sampleStatus; }

    // The insert stores UTC text with milliseconds, and LocalTimeCreated converts it on every
    // read.
    QDateTime TimeCreated() override { return LocalTimeCreated(entry("TimeCreated").timeCreated); }

    QList<TestKitInfoItem> TestKitInfo() override
    {
        // Key 0 skips the query and yields no kits.
        const qint32 id = entry("TestKitInfo").id;
        return id == 0 ? QList<TestKitInfoItem>() : m_testKits.of(id);
    }

    // Read from the selection, so a walk looking for a cup reads no rows.
    qint16 SampleCupNum() override
    {
        requireOpen();
        if (m_pending)
            return qint16(m_pending->sampleCupNum);
        const std::optional<WorklistKey> key = position().current();
        if (!key)
            WorklistError::RaiseNoCurrentEntry(QStringLiteral("SampleCupNum"));
        return qint16(key->sampleCupNum);
    }

    void SetSampleCupNum(qint16 nSampleCupNum) override
    {
        // Checked before edit, so an out-of-range cup starts no edit.
        WorklistError::RequireRange(QStringLiteral("SampleCupNum"), nSampleCupNum, 0,
                                    LastSampleCup);
        edit("SampleCupNum").sampleCupNum = nSampleCupNum;
    }

    qint16 NextSampleCupNum() override
    {
        requireOpen();
        // The base is not advanced: two calls return the same cup until that cup is taken or
        // SetNextSampleCupNum moves the base. With base 0 the search starts at cup 1.
        return qint16(m_cups.nextFree(m_nextCupBase));
    }

    void SetNextSampleCupNum(qint16 nSampleCupNum) override
    {
        requireOpen();
        WorklistError::RequireRange(QStringLiteral("NextSampleCupNum"), nSampleCupNum, 0,
                                    LastSampleCup);
        // This only stores where the next search starts; no cup is reserved.
        m_nextCupBase = nSampleCupNum;
    }

protected:
    // The entry being added or edited, else the current one.
    const Record &entry(const char *property)
    {
        requireOpen();
        return m_pending ? *m_pending : currentRow(property);
    }

    // The values to change, starting an edit of the current entry when none is under way.
    Record &edit(const char *property)
    {
        requireOpen();
        if (!m_pending) {
            // A copy of the current row: the cached m_row stays as read until Update replaces it.
            m_pending = currentRow(property);
            m_pendingIsNew = false;
        }
        return *m_pending;
    }

    bool search(const WorklistFilter &filter)
    {
        // Checked before dropEntry, so a refused cup leaves the current entry and any pending
        // values in place.
        WorklistError::RequireRange(QStringLiteral("The cup searched for"), filter.sampleCupNum, 0,
                                    LastSampleCup);
        dropEntry();
        return m_selection.restrict(filter);
    }

    qint16 manDilFact() { return qint16(entry("ManDilFact").manDilFact); }

    void setManDilFact(qint16 nManDilFact)
    {
        // Checked before edit, so a refused factor starts no edit.
        WorklistError::RequireRange(QStringLiteral("ManDilFact"), nManDilFact, 0, 999);
        edit("ManDilFact").manDilFact = nManDilFact;
    }

    void selectAll()
    {
        dropEntry();
        m_selection.selectAll();
    }

    WorklistCups &cups()
    {
        requireOpen();
        return m_cups;
    }

    void requireOpen() const
    {
        if (m_closed)
            StoreError::Raise(StoreError::NotOpen,
                              QStringLiteral("The worklist record object is closed."));
    }

private:
    WorklistPosition &position()
    {
        requireOpen();
        return m_selection.position();
    }

    // Values set and not written go with the entry they were set on.
    WorklistPosition &startMove()
    {
        requireOpen();
        m_pending.reset();
        return m_selection.position();
    }

    // Before the selection is made anew: nothing of the current entry is kept.
    void dropEntry()
    {
        requireOpen();
        m_pending.reset();
        m_row.reset();
    }

    Record &currentRow(const char *property)
    {
        const std::optional<WorklistKey> key = position().current();
        if (!key)
            WorklistError::RaiseNoCurrentEntry(QLatin1String(property));
        // The cache serves only while its key is the current one; after a move to another key the
        // row is read again.
        if (!m_row || m_row->id != key->id) {
            m_row = m_rows.select(key->id);
            // The key is still in the selection, but its row is no longer in the database.
            if (!m_row)
                WorklistError::RaiseGone(key->id);
        }
        return *m_row;
    }

    // Both rows of the entry in one transaction: on any error nothing is written.
    void write(Record &record)
    {
        try {
            Transaction transaction(*m_database);
            // The shared row goes first, since its insert fills in the record's key and time.
            if (m_pendingIsNew) {
                m_entries.insert(record);
                m_rows.insert(record);
            } else if (!m_entries.update(record) || !m_rows.update(record)) {
                WorklistError::RaiseGone(record.id);
            }
            transaction.commit();
        } catch (const ComError &error) {
            // Rethrown as the same error with a prefixed description; this also covers the
            // gone-entry error raised inside the try.
            throw error.withDescription(
                QStringLiteral("The worklist entry was not saved. %1").arg(error.description()));
        }
    }

    std::shared_ptr<Database> m_database;
    WorklistSelection m_selection;
    WorklistEntryStatements m_entries;
    WorklistKindStatements<Record> m_rows;
    WorklistCups m_cups;
    WorklistTestKits m_testKits;
    // The current entry's row as last read or written, matched to the position by key.
    std::optional<Record> m_row;
    // Values added or set and not yet written; empty when no edit is under way.
    std::optional<Record> m_pending;
    // Chooses insert over update in write; it only matters while m_pending is set.
    bool m_pendingIsNew = false;
    // Where NextSampleCupNum starts looking; 0 until set.
    qint32 m_nextCupBase = 0;
    bool m_closed = false;
};
