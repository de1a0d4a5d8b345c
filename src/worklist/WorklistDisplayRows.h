#pragma once

#include "components/WorklistListing.h"
#include "platform/controls/ListRows.h"
#include "worklist/WorklistRowTexts.h"

#include <memory>
#include <optional>
#include <vector>

class Formatter;

// The worklist display's rows: one per entry not started, one per test of a started entry,
// each with its cup, kind letter, accession, name, test, dilution, kit lot, status and, in the
// extended view, the creation time (hidden as a key that sorts in time order, and shown). A
// row's texts are written when it is drawn or read; cups, dilutions and times sort by their
// numbers.
class WorklistDisplayRows final : public ListRows
{
public:
    WorklistDisplayRows(std::shared_ptr<const WorklistListingBlock> listing, bool bExtendedView,
                        const Formatter &formatter, qint32 lDateFormat, qint32 lTimeFormat);

    const WorklistListingBlock &listing() const { return *m_blocks.front(); }
    // Adds the row of an entry (test -1: the entry not started), refusing by raising what the
    // list cannot show: a test status that is no number, a creation time the formatter refuses.
    void append(qint32 entry, qint32 test);
    // The tests an entry shows a row for: -1 alone while it is not started, else each of its
    // tests.
    static std::vector<qint32> TestsShown(const WorklistListingBlock::Entry &entry);
    // Whether entries read anew can still be shown beside these rows: each reading keeps a block
    // of its own, so after many the worklist is read whole again.
    bool takesEntriesRead() const { return m_blocks.size() < MostBlocks; }
    // These rows with the entries of the keys shown as `read` has them: an entry read takes the
    // place of its rows, or the place a full reading would give it; an entry of the keys that
    // `read` lacks has left the worklist and loses its rows. Raises as append does.
    std::shared_ptr<WorklistDisplayRows>
    withEntriesRead(std::shared_ptr<const WorklistListingBlock> read,
                    const QList<qint32> &primaryKeys) const;
    // The row, from 0, of the entry with the key that shows the test (the entry's first row when
    // none shows it, as when a test was shown before the entry started); none for an entry
    // without a row.
    std::optional<qint32> rowOf(qint32 primaryKey, const QString &sTest) const;

    qint32 Count() const override;
    QString Text(qint32 row, int column) const override;
    std::optional<OleColor> ForeColor(qint32 row, int column) const override;
    QString Tag(qint32 row) const override;
    QVariant ItemData(qint32 row) const override;
    QString SmallIcon(qint32 row) const override;
    void Sort(std::span<qint32> rows, int column, bool descending) const override;

private:
    static constexpr size_t MostBlocks = 256;

    struct Row
    {
        // Of the block `block` of m_blocks.
        qint32 entry;
        qint32 test;
        qint16 block;
        // The entry's, kept beside it: the list sorts by the cups first and most often.
        qint16 cup;
    };
    void appendOf(qint16 block, qint32 entry, qint32 test);
    const WorklistListingBlock &blockOf(const Row &row) const
    {
        return *m_blocks[size_t(row.block)];
    }
    const WorklistListingBlock::Entry &entryAt(const Row &row) const
    {
        return blockOf(row).entries[size_t(row.entry)];
    }
    // What the row stands for and the status it shows.
    std::pair<QVariant, QString> status(const Row &row) const;
    const WorklistListingBlock::Entry &entryOf(qint32 row) const;
    // The cell of columns 1 to 7 of a row.
    QString entryCell(const Row &row, int column) const;

    // The worklist as read whole, then the entries read anew since, each in a block of its own.
    std::vector<std::shared_ptr<const WorklistListingBlock>> m_blocks;
    std::vector<Row> m_rows;
    bool m_bExtendedView;
    const Formatter &m_formatter;
    qint32 m_lDateFormat;
    qint32 m_lTimeFormat;
    // Whether the cups, dilutions and creation times of the rows sort as their numbers: taken
    // row by row as rows are added (rows that left may have kept one false).
    struct SortsByNumbers
    {
        bool cups = true;
        bool dilutions = true;
        bool times = true;
        void take(const WorklistListingBlock::Entry &entry);
    };
    SortsByNumbers m_sortsByNumbers;
    // The texts rows share, made once each.
    mutable WorklistRowTexts m_texts;
};
