#pragma once

#include "components/WorklistData.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

// Room for rows that are each written whole when they are read: made without being zeroed
// first, which would cost a pass over memory the first listing of a process has never touched.
template <typename Row> struct UnzeroedRows : std::allocator<Row>
{
    template <typename Other> struct rebind
    {
        using other = UnzeroedRows<Other>;
    };
    UnzeroedRows() = default;
    template <typename Other> UnzeroedRows(const UnzeroedRows<Other> &) noexcept {}

    template <typename Made> void construct(Made *at) noexcept
    {
        static_assert(std::is_trivially_default_constructible_v<Made>);
        ::new (static_cast<void *>(at)) Made;
    }
    template <typename Made, typename... Values> void construct(Made *at, Values &&...values)
    {
        ::new (static_cast<void *>(at)) Made(std::forward<Values>(values)...);
    }
};

// The whole worklist as the worklist display lists it, read in one block: numbers as they are
// stored and texts kept together as SQLite holds them, so that reading thousands of entries
// makes no object per entry. A text is made when it is asked for.
class WorklistListingBlock
{
public:
    // A text of the block by its number; NoText reads as "".
    static constexpr qint32 NoText = -1;

    struct Test
    {
        qint32 code;
        qint32 kitLot;
        qint32 status;
    };

    struct Entry
    {
        // Milliseconds since 1970 UTC, when createdValid.
        qint64 created;
        qint32 primaryKey;
        qint32 sampleStatus;
        // Patients.
        qint32 linkToSampleID;
        // Adjustors: the kit lot of the entry's adjustor definition; 0 when it is gone.
        qint32 adjustorKitLot;
        // The entry's tests: `tests` of them from `firstTest` on.
        qint32 firstTest;
        qint32 tests;
        // Patients and verifiers.
        qint32 accNum;
        // Patients.
        qint32 lastName;
        qint32 firstName;
        // Controls: the control material of the entry's control lot; adjustors: the test of the
        // entry's adjustor definition; NoText when the catalogue row is gone.
        qint32 catalogueName;
        qint16 sampleCupNum;
        qint16 manDilFact;
        // WorklistKind.
        quint8 kind;
        bool createdValid;
    };

    // Read anew into the room of the entries read before.
    void clear();
    qint32 addText(QByteArrayView utf8);
    // Room for as many more texts, taken at once rather than grown text by text.
    void reserveMoreTexts(size_t texts) { m_ends.reserve(m_ends.size() + texts); }
    QString text(qint32 number) const;

    // Every entry, started or not: the patients, controls, adjustors and verifiers, each kind in
    // the order its record object presents it after a Fetch (the order the entries were added).
    std::vector<Entry, UnzeroedRows<Entry>> entries;
    std::vector<Test> tests;
    std::span<const Test> testsOf(const Entry &entry) const
    {
        return std::span(tests).subspan(size_t(entry.firstTest), size_t(entry.tests));
    }

private:
    QByteArray m_texts;
    // Where each text ends in m_texts.
    std::vector<qint32> m_ends;
};

// Reads the whole worklist at once for the worklist display: walking the record objects reads
// one entry per statement, which takes far too long for a worklist of thousands of entries.
class WorklistListing
{
public:
    virtual ~WorklistListing() = default;

    // Every entry, all read in one transaction. The block stays as it was read, whatever this
    // reader reads next.
    virtual std::shared_ptr<const WorklistListingBlock> ReadListing() = 0;
    // The entries of these keys that the worklist still holds, as ReadListing lists them and in
    // its order, in a block of their own: for a list that shows a few entries changed.
    virtual std::shared_ptr<const WorklistListingBlock>
    ReadEntries(const QList<qint32> &primaryKeys) = 0;
    // How many entries the instrument has started and not finished (status not pending).
    virtual qint32 EntriesInProcess() = 0;
};
