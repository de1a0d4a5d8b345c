#pragma once

#include "components/LISScreenData.h"
#include "platform/store/SqlQuery.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Database;

// A result on the LIS list as the list is read: the numbers that decide its row, kept small.
struct LISResultRow
{
    qint32 key = 0; // Res_ID
    qint32 samplesId = 0;
    qint32 testId = 0;
    qint32 dilution = 1;
    qint32 status = 0;
    qint16 cup = 0;
    qint16 sentStatus = 0;
    quint16 test = 0; // among the block's test names
    quint8 type = 0;
    bool tagged = false;
};

// What the list shows of a result beyond its numbers.
struct LISResultTexts
{
    QString accession;
    QString name;
    QString text;
    QString flags;
    QDateTime orderRecd;
};

// The texts of results, read by their keys with the statement of one selection.
class LISResultTextReader
{
public:
    LISResultTextReader(std::shared_ptr<Database> database, const LISResultSelection &selection);
    LISResultTexts read(qint32 key);
    // Every result of the selection, by key.
    void readAll(const std::function<void(qint32 key, LISResultTexts texts)> &each);

private:
    void bindSelection(SqlQuery &query) const;
    static LISResultTexts texts(const SqlQuery &row);

    std::shared_ptr<Database> m_database;
    LISResultSelection m_selection;
    SqlQuery m_one;
};

// The results of one reading of the LIS list, by rising key: their numbers, and their texts
// as far as they were asked for.
class LISResultBlock final : public LISResultList
{
public:
    LISResultBlock() = default;
    explicit LISResultBlock(std::unique_ptr<LISResultTextReader> reader)
        : m_reader(std::move(reader))
    {}

    std::vector<LISResultRow> rows;
    QStringList tests;

    // The row of a result, or nothing.
    std::optional<qint32> rowOf(qint32 key) const;
    const LISResultTexts &textsOf(qint32 row) const;

    qint32 Count() const override { return qint32(rows.size()); }
    qint32 ResultType(qint32 row) const override { return at(row).type; }
    qint32 ResultID(qint32 row) const override { return at(row).key; }
    qint16 SampleCupNum(qint32 row) const override { return at(row).cup; }
    qint32 Dilution(qint32 row) const override { return at(row).dilution; }
    qint32 SamplesID(qint32 row) const override { return at(row).samplesId; }
    qint32 Status(qint32 row) const override { return at(row).status; }
    qint16 SentStatus(qint32 row) const override { return at(row).sentStatus; }
    bool Tagged(qint32 row) const override { return at(row).tagged; }
    QString AccessionNum(qint32 row) const override { return textsOf(row).accession; }
    QString Result(qint32 row) const override { return textsOf(row).text; }
    QString Flags(qint32 row) const override { return textsOf(row).flags; }
    QDateTime OrderRecd(qint32 row) const override { return textsOf(row).orderRecd; }
    QString TestName(qint32 row) const override { return tests.at(at(row).test); }
    QString Name(qint32 row) const override { return textsOf(row).name; }
    qint32 Tests() const override { return qint32(tests.size()); }
    qint32 TestOf(qint32 row) const override { return at(row).test; }
    void ReadTexts() const override;

private:
    const LISResultRow &at(qint32 row) const { return rows[size_t(row)]; }

    std::unique_ptr<LISResultTextReader> m_reader;
    mutable QHash<qint32, LISResultTexts> m_texts;
    mutable bool m_allRead = false;
};

// The SQL of a person's name, "Last, First", or the one of the two that is there.
QString LISPersonName(QLatin1String last, QLatin1String first);

// Reads the results of a selection into a new block.
std::shared_ptr<LISResultBlock> ReadLISResults(const std::shared_ptr<Database> &database,
                                               const LISResultSelection &selection);
