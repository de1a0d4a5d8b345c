#include "StoreTestHelpers.h"
#include "support/StoreFixture.h"

#include "platform/store/Database.h"
#include "platform/store/LockWait.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"
#include "platform/store/Transaction.h"

#include <QStringList>
#include <optional>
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

// The warnings of the store's log category written while it lives.
class StoreWarnings
{
public:
    StoreWarnings() : m_previous(qInstallMessageHandler(&collect)) { collected().clear(); }
    ~StoreWarnings() { qInstallMessageHandler(m_previous); }
    StoreWarnings(const StoreWarnings &) = delete;
    StoreWarnings &operator=(const StoreWarnings &) = delete;

    static QStringList &collected()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void collect(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (qstrcmp(context.category, "tessaryn.store") == 0)
            collected().append(message);
    }

    QtMessageHandler m_previous;
};

// A commit ends the transaction, and the end of the object says nothing more to the store: a
// statement after the COMMIT (a ROLLBACK of a transaction that is gone) would fail in the
// store's log, and a transaction left open would keep the write lock.
TEST_F(TransactionTest, ACommitLeavesNoTransactionOpenAndLogsNoStoreError)
{
    const StoreWarnings warnings;
    {
        Transaction transaction(database());
        AddNote(database(), QStringLiteral("one"));
        EXPECT_FALSE(noTransactionOpen());
        transaction.commit();
        EXPECT_TRUE(noTransactionOpen());
    }
    EXPECT_TRUE(noTransactionOpen());
    EXPECT_EQ(StoreWarnings::collected(), QStringList());
    EXPECT_EQ(notes(), 1);
}

// A commit the database refuses (here a reference checked only at the commit) raises, and the
// transaction is rolled back with everything it wrote: a transaction left open would hold the
// write lock and take the next save's rows into a commit that can never succeed.
TEST_F(TransactionTest, ACommitThatFailsIsReportedAndRolledBack)
{
    SqlQuery(database(), QStringLiteral("CREATE TABLE Readers (Readers_ID INTEGER PRIMARY KEY,"
                                        " Readers_NoteID INTEGER NOT NULL REFERENCES Notes"
                                        " DEFERRABLE INITIALLY DEFERRED)"))
        .exec();
    const StoreWarnings warnings;
    try {
        Transaction transaction(database());
        AddNote(database(), QStringLiteral("one"));
        SqlQuery(database(), QStringLiteral("INSERT INTO Readers (Readers_NoteID) VALUES (4711)"))
            .exec();
        transaction.commit();
        FAIL() << "the commit of a row without its note was taken";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), StoreError::Refused);
        EXPECT_TRUE(error.description().contains(QLatin1String("FOREIGN KEY")))
            << error.description().toStdString();
    }

    EXPECT_TRUE(noTransactionOpen());
    EXPECT_TRUE(
        StoreWarnings::collected().join(QLatin1Char('\n')).contains(QLatin1String("COMMIT")))
        << StoreWarnings::collected().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(notes(), 0);
    EXPECT_EQ(RowCount(database(), QStringLiteral("Readers")), 0);
    Transaction next(database());
    AddNote(database(), QStringLiteral("two"));
    next.commit();
    reopenDatabase();
    EXPECT_EQ(notes(), 1);
}

// Another program holding the write lock beyond the wait is told apart from other failures, as
// a cause that passes; a write that must not hold up the screens does not wait for it at all.
TEST_F(TransactionTest, AnotherProgramsLockIsToldApartAndNeedNotBeWaitedFor)
{
    // A short wait keeps the test short; the check below shows it is put back.
    SqlQuery(database(), QStringLiteral("PRAGMA busy_timeout = 50")).exec();
    RawConnection other(database().path());
    SqlQuery(other.connection(), QStringLiteral("BEGIN IMMEDIATE")).exec();

    for (const bool wait : {true, false}) {
        SCOPED_TRACE(wait ? "waiting" : "without waiting");
        std::optional<NoLockWait> atOnce;
        if (!wait) {
            atOnce.emplace(database());
            EXPECT_EQ(FirstValue(database(), QStringLiteral("PRAGMA busy_timeout")),
                      QStringLiteral("0"));
        }
        try {
            Transaction transaction(database());
            FAIL() << "a write lock was had while another connection held it";
        } catch (const ComError &error) {
            EXPECT_EQ(error.number(), StoreError::Locked);
            EXPECT_TRUE(StoreError::IsPassing(error.number()));
        }
    }
    EXPECT_EQ(FirstValue(database(), QStringLiteral("PRAGMA busy_timeout")), QStringLiteral("50"));

    SqlQuery(other.connection(), QStringLiteral("ROLLBACK")).exec();
    Transaction transaction(database());
    AddNote(database(), QStringLiteral("one"));
    transaction.commit();
    EXPECT_EQ(notes(), 1);
}

// The ways a save can end before its commit; the rows it wrote up to there must go.
struct Abort
{
    const char *name;
    void (*save)(const Database &database);
};

void PrintTo(const Abort &c, std::ostream *out)
{
    *out << c.name;
}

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
