#include "StoreTestHelpers.h"
#include "support/StoreFixture.h"

#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/Transaction.h"

#include <stdexcept>

namespace {

void AddNote(const Database &database, const QString &text)
{
    SqlQuery(database, QStringLiteral("INSERT INTO Notes (Notes_Text) VALUES (:text)"))
        .bind(QStringLiteral(":text"), text)
        .exec();
}

class TransactionTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        SqlQuery(database(), QStringLiteral("CREATE TABLE Notes (Notes_ID INTEGER PRIMARY KEY,"
                                            " Notes_Text TEXT NOT NULL UNIQUE)"))
            .exec();
    }

    qint64 notes() const { return RowCount(database(), QStringLiteral("Notes")); }
};

TEST_F(TransactionTest, CommittedRowsStay)
{
    {
        Transaction transaction(database());
        AddNote(database(), QStringLiteral("one"));
        AddNote(database(), QStringLiteral("two"));
        transaction.commit();
    }
    reopenDatabase();

    EXPECT_EQ(notes(), 2);
}

// The ways a save can end before its commit; the rows it wrote up to there must go.
struct Abort
{
    const char *name;
    void (*save)(const Database &database);
};

const Abort Aborts[] = {
    {"CallerThrows",
     [](const Database &database) {
         AddNote(database, QStringLiteral("one"));
         throw std::runtime_error("the caller's own check failed");
     }},
    {"StatementFails",
     [](const Database &database) {
         AddNote(database, QStringLiteral("one"));
         AddNote(database, QStringLiteral("two"));
         AddNote(database, QStringLiteral("one"));
     }},
    {"LeavesWithoutCommit",
     [](const Database &database) {
         AddNote(database, QStringLiteral("one"));
     }},
};

class TransactionAbortTest : public TransactionTest, public ::testing::WithParamInterface<Abort>
{};

TEST_P(TransactionAbortTest, LeavesNothing)
{
    try {
        Transaction transaction(database());
        GetParam().save(database());
    } catch (const std::exception &) {
    }

    EXPECT_EQ(notes(), 0);
    // The same connection takes the next save as if nothing had happened.
    Transaction next(database());
    AddNote(database(), QStringLiteral("one"));
    next.commit();
    reopenDatabase();
    EXPECT_EQ(notes(), 1);
}

INSTANTIATE_TEST_SUITE_P(Store, TransactionAbortTest, ::testing::ValuesIn(Aborts),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
