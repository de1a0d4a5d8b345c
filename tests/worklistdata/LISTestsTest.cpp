/*
 * Tests the LIS orders reader, which selects the stored orders of one accession and kind and walks
 * them with a cursor. Each fixture test inserts the same mixed rows, then takes one LISTests
 * object from the factory. Orders for a given accession and kind come back in insertion order,
 * with duplicates kept. Other tests cover the cursor's Eof/Bof rules, the refusal of kinds that
 * have no LIS orders, and the NotOpen error after Close. They also cover orders stored through
 * LISOutbox with patient details, and the migration that adds the table to a version-6 database.
 */
#include "WorklistFixture.h"
#include "support/AppFixture.h"

#include "components/ComponentRegistry.h"
#include "components/LISOutbox.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoreSchema.h"
#include "platform/store/WorklistError.h"
#include "platform/store/worklist/LISTestsClass.h"

#include <functional>

namespace {

struct Order
{
    const char *accNum;
    qint32 kind;
    const char *testName;
};

// Two accessions with orders of both kinds, arriving mixed, and accessions made of the
// characters that SQL treats as wildcards or quotes.
const Order Orders[] = {
    {"A100", WorklistKind::Patient, "GLU"},    {"A200", WorklistKind::Patient, "NA"},
    {"A100", WorklistKind::Verifier, "K"},     {"A100", WorklistKind::Patient, "CL"},
    {"A200", WorklistKind::Verifier, "CA"},    {"A100", WorklistKind::Patient, "GLU"},
    {"A1%", WorklistKind::Patient, "PCT"},     {"A_00", WorklistKind::Patient, "SCORE"},
    {"O'Neil", WorklistKind::Patient, "APOS"},
};

// A single prepared insert is bound and executed once per order, so the rows arrive in array
// order. The fetch tests rely on this order.
void AddOrders(const Database &database, std::span<const Order> orders)
{
    SqlQuery insert(database, QStringLiteral("INSERT INTO LISOrders (LISOrders_AccNum,"
                                             " LISOrders_Kind, LISOrders_TestName)"
                                             " VALUES (:accNum, :kind, :testName)"));
    for (const Order &order : orders)
        insert.bind(QStringLiteral(":accNum"), QString::fromLatin1(order.accNum))
            .bind(QStringLiteral(":kind"), order.kind)
            .bind(QStringLiteral(":testName"), QString::fromLatin1(order.testName))
            .exec();
}

// The test codes from MoveFirst to EOF, as the worklist display gathers them.
QStringList TestNamesOf(LISTests &orders)
{
    // This starts with MoveFirst, so it moves the cursor back to the first order and leaves it
    // past the last one.
    QStringList names;
    for (orders.MoveFirst(); !orders.Eof(); orders.MoveNext())
        names.append(orders.TestName());
    return names;
}

class LISTestsTest : public WorklistFixture
{
protected:
    // The orders are stored before the LISTests object is created, so every test starts with the
    // same nine rows and no fetch yet made.
    void SetUp() override
    {
        WorklistFixture::SetUp();
        AddOrders(database(), Orders);
        m_orders = factory()->GetLISTests();
    }

    std::shared_ptr<LISTests> m_orders;
};

TEST_F(LISTestsTest, FetchSelectsTheOrdersOfTheAccessionAndKindInArrivalOrder)
{
    const struct
    {
        const char *accNum;
        qint32 kind;
        QStringList testNames;
    } cases[] = {
        {"A100", WorklistKind::Patient, {"GLU", "CL", "GLU"}},
        {"A100", WorklistKind::Verifier, {"K"}},
        {"A200", WorklistKind::Patient, {"NA"}},
        {"A200", WorklistKind::Verifier, {"CA"}},
        {"A1%", WorklistKind::Patient, {"PCT"}},
        {"A_00", WorklistKind::Patient, {"SCORE"}},
        {"O'Neil", WorklistKind::Patient, {"APOS"}},
        // Wildcards and quotes match only themselves.
        {"A%", WorklistKind::Patient, {}},
        {"A_00", WorklistKind::Verifier, {}},
        {"O'Neil' OR '1'='1", WorklistKind::Patient, {}},
        // The accession matches as a whole and in its letter case.
        {"A10", WorklistKind::Patient, {}},
        {"a100", WorklistKind::Patient, {}},
        {"A100 ", WorklistKind::Patient, {}},
        {"", WorklistKind::Patient, {}},
        {"A300", WorklistKind::Verifier, {}},
    };
    // One object for every case: each fetch replaces the selection of the one before.
    for (const auto &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 kind %2").arg(QLatin1String(c.accNum)).arg(c.kind).toStdString());
        // The same object is reused for every case, so a case with no matches must also clear what
        // the previous case selected.
        m_orders->FetchOrders(QString::fromLatin1(c.accNum), c.kind);

        const bool none = c.testNames.isEmpty();
        // Right after a fetch, Eof and Bof are both true only when nothing was selected. With at
        // least one order, both are false and the first order is current.
        EXPECT_EQ(m_orders->Eof(), none);
        EXPECT_EQ(m_orders->Bof(), none);
        if (none) {
            EXPECT_FALSE(m_orders->MoveFirst());
            EXPECT_EQ(ErrorNumberOf([&] { m_orders->TestName(); }), WorklistError::NoCurrentEntry);
        } else {
            EXPECT_EQ(m_orders->TestName(), c.testNames.first()) << "the first order is current";
        }
        // Running through the selection repeats the first name. For A100 Patient, the duplicate
        // GLU is listed twice, showing that repeated orders are not merged.
        EXPECT_EQ(TestNamesOf(*m_orders), c.testNames);
    }
}

TEST_F(LISTestsTest, PastTheLastOrderNothingIsCurrentUntilMoveFirst)
{
    m_orders->FetchOrders(QStringLiteral("A200"), WorklistKind::Patient);
    // A200 Patient holds only NA. So this MoveNext succeeds by leaving the last order, and the
    // next call fails because nothing is current.
    EXPECT_TRUE(m_orders->MoveNext());

    EXPECT_TRUE(m_orders->Eof());
    EXPECT_FALSE(m_orders->Bof());
    EXPECT_FALSE(m_orders->MoveNext());
    EXPECT_EQ(ErrorNumberOf([&] { m_orders->TestName(); }), WorklistError::NoCurrentEntry);

    EXPECT_TRUE(m_orders->MoveFirst());
    EXPECT_EQ(m_orders->TestName(), QStringLiteral("NA"));
}

TEST_F(LISTestsTest, NothingIsCurrentBeforeTheFirstFetch)
{
    EXPECT_TRUE(m_orders->Eof());
    EXPECT_TRUE(m_orders->Bof());
    EXPECT_FALSE(m_orders->MoveFirst());
    EXPECT_FALSE(m_orders->MoveNext());
    EXPECT_EQ(ErrorNumberOf([&] { m_orders->TestName(); }), WorklistError::NoCurrentEntry);
}

TEST_F(LISTestsTest, AFetchSeesOrdersThatArrivedSinceTheLastOne)
{
    // A fetch keeps what it selected. The LATE row added afterwards shows up only after
    // FetchOrders is called again.
    m_orders->FetchOrders(QStringLiteral("A200"), WorklistKind::Patient);
    const Order later[] = {{"A200", WorklistKind::Patient, "LATE"}};
    AddOrders(database(), later);
    EXPECT_EQ(TestNamesOf(*m_orders), QStringList({"NA"}));

    m_orders->FetchOrders(QStringLiteral("A200"), WorklistKind::Patient);
    EXPECT_EQ(TestNamesOf(*m_orders), QStringList({"NA", "LATE"}));
}

// The host's orders as the link stores them: each row answers with its own patient, a missing
// birth date as a null date (never a text in some display format), sex as its code.
TEST_F(LISTestsTest, EachOrderNamesThePatientTheHostSent)
{
    LISOrderItem first;
    first.accession = QStringLiteral("H9");
    first.testCode = QStringLiteral("GLU");
    first.patientID = QStringLiteral("P-77");
    first.lastName = QStringLiteral("O'Hara");
    first.firstName = QStringLiteral("Ann");
    first.birthDate = QDate(1960, 2, 29);
    first.sex = 2;
    first.physician = QStringLiteral("Dr Wu");
    LISOrderItem second;
    second.accession = QStringLiteral("H9");
    second.testCode = QStringLiteral("NA");
    // The second order sets only its accession and test code, so its patient fields are left at
    // their empty defaults.
    New<LISOutbox>()->AddOrders({first, second});

    m_orders->FetchOrders(QStringLiteral("H9"), WorklistKind::Patient);
    ASSERT_TRUE(m_orders->MoveFirst());
    const auto patient = [this] {
        return QStringList{m_orders->TestName(),     m_orders->LastName(),
                           m_orders->FirstName(),    m_orders->Birthdate().toString(Qt::ISODate),
                           m_orders->Identifier(),   QString::number(m_orders->Sex()),
                           m_orders->PhysicianName()}
            .join(QLatin1Char('|'));
    };
    EXPECT_EQ(patient(), QStringLiteral("GLU|O'Hara|Ann|1960-02-29|P-77|2|Dr Wu"));
    ASSERT_TRUE(m_orders->MoveNext());
    // Fields the host did not send come back as empty text, and sex comes back as 0.
    EXPECT_EQ(patient(), QStringLiteral("NA|||||0|"));
    EXPECT_TRUE(m_orders->Birthdate().isNull());
    // This moves past the last order. Every field getter, Birthdate included, then raises
    // NoCurrentEntry.
    m_orders->MoveNext();
    EXPECT_EQ(ErrorNumberOf([&] { m_orders->Birthdate(); }), WorklistError::NoCurrentEntry);
}

TEST_F(LISTestsTest, AKindWithoutLISOrdersIsRefusedAndKeepsTheSelection)
{
    m_orders->FetchOrders(QStringLiteral("A100"), WorklistKind::Verifier);
    // Only Patient and Verifier are accepted. Zero, Control, Adjustor and out-of-range values are
    // each refused, and TestName still gives K, so the earlier selection and its position are
    // kept.
    for (const qint32 kind : {0, WorklistKind::Control, WorklistKind::Adjustor, 5, -1}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(ErrorNumberOf([&] { m_orders->FetchOrders(QStringLiteral("A100"), kind); }),
                  StoreError::Refused);
        EXPECT_EQ(m_orders->TestName(), QStringLiteral("K"));
    }
}

TEST_F(LISTestsTest, EveryCallAfterCloseRaises)
{
    m_orders->FetchOrders(QStringLiteral("A100"), WorklistKind::Patient);
    m_orders->Close();

    // Even the plain queries Eof and Bof raise NotOpen once Close has been called.
    const std::function<void()> calls[] = {
        [&] { m_orders->FetchOrders(QStringLiteral("A100"), WorklistKind::Patient); },
        [&] { m_orders->MoveFirst(); },
        [&] { m_orders->MoveNext(); },
        [&] { m_orders->Eof(); },
        [&] { m_orders->Bof(); },
        [&] { m_orders->TestName(); },
    };
    for (const auto &call : calls)
        EXPECT_EQ(ErrorNumberOf(call), StoreError::NotOpen);
}

// A database of the last schema without the orders table gets it on opening.
class LISOrdersMigrationTest : public AppFixture
{};

TEST_F(LISOrdersMigrationTest, APreviousVersionGainsTheTable)
{
    constexpr qint32 PreviousVersion = 6;
    const QString path = tempPath(QStringLiteral("previous.db"));
    {
        // The file is built with only the first six schema steps. The inner block ends the open
        // before the full open below.
        const OpenResult previous = Database::open(path, StoreSchema().first(PreviousVersion));
        ASSERT_TRUE(previous.isOpen()) << previous.message.toStdString();
    }

    const OpenResult result = Database::open(path);

    // fileVersion gives the version the file had before migration, not the version it was migrated
    // to.
    ASSERT_EQ(result.outcome, OpenOutcome::Migrated) << result.message.toStdString();
    EXPECT_EQ(result.fileVersion, PreviousVersion);
    AddOrders(*result.database, Orders);
    // The reader is built directly on the migrated database instead of through the factory.
    LISTestsClass orders(result.database);
    orders.FetchOrders(QStringLiteral("A100"), WorklistKind::Verifier);
    EXPECT_EQ(TestNamesOf(orders), QStringList({"K"}));
}

} // namespace
