#include "support/StoreFixture.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/QCData.h"
#include "platform/store/SqlQuery.h"

// The QC records' transaction is the store's own: whatever ends it without a commit, a dropped
// object or a commit the database refuses, takes its rows with it and leaves SQLite outside
// every transaction, so that the screen's next write begins its own.

namespace {

class QCDETransactionTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        SqlQuery(database(), QStringLiteral("CREATE TEMP TABLE Owners (Owners_ID INTEGER"
                                            " PRIMARY KEY)"))
            .exec();
        // A reference checked only at the commit: a row of it refuses the commit, not the write.
        SqlQuery(database(), QStringLiteral("CREATE TEMP TABLE Claims (Claims_OwnerID INTEGER"
                                            " NOT NULL REFERENCES Owners DEFERRABLE INITIALLY"
                                            " DEFERRED)"))
            .exec();
        m_transaction = New<QCDECollabFactory>()->GetTransaction();
    }

    void claim(qint32 lOwner) const
    {
        SqlQuery query(database(), QStringLiteral("INSERT INTO Claims (Claims_OwnerID)"
                                                  " VALUES (:owner)"));
        query.bind(QStringLiteral(":owner"), lOwner);
        query.exec();
    }

    QString claims() const { return rows(QStringLiteral("SELECT Claims_OwnerID FROM Claims")); }

    std::shared_ptr<QCDETransaction> m_transaction;
};

TEST_F(QCDETransactionTest, ACommittedTransactionKeepsItsRows)
{
    SqlQuery(database(), QStringLiteral("INSERT INTO Owners (Owners_ID) VALUES (7)")).exec();
    m_transaction->BeginTrans();
    claim(7);
    m_transaction->CommitTrans();
    EXPECT_TRUE(noTransactionOpen());
    EXPECT_EQ(claims(), QStringLiteral("7"));
}

TEST_F(QCDETransactionTest, ATransactionDroppedOpenRollsItselfBack)
{
    m_transaction->BeginTrans();
    claim(4711);
    EXPECT_FALSE(noTransactionOpen());
    m_transaction.reset();
    EXPECT_TRUE(noTransactionOpen());
    EXPECT_EQ(claims(), QString());
}

TEST_F(QCDETransactionTest, ARefusedCommitRollsBackAndTheNextTransactionIsStored)
{
    m_transaction->BeginTrans();
    claim(4711);
    EXPECT_THROW(m_transaction->CommitTrans(), ComError);
    EXPECT_TRUE(noTransactionOpen());
    EXPECT_EQ(claims(), QString());

    SqlQuery(database(), QStringLiteral("INSERT INTO Owners (Owners_ID) VALUES (8)")).exec();
    m_transaction->BeginTrans();
    claim(8);
    m_transaction->CommitTrans();
    EXPECT_EQ(claims(), QStringLiteral("8"));
}

} // namespace
