/*
 * Extends LinkFixture with a real database in the data folder, made current for the store
 * components registered after it. The simulator is set not to wait and the result channel is
 * handed over. Helpers read counts and a summary of the run from the database, and feed bytes
 * through a line port that the test writes to.
 */
#include "StoreLinkFixture.h"

#include "components/Registry.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"
#include "platform/store/SqlQuery.h"

#include <QCoreApplication>

void StoreLinkFixture::SetUp()
{
    LinkFixture::SetUp();
    // A failed open stops the test with the database's own message.
    OpenResult opened = Database::open(dataDir() + QStringLiteral("/tessaryn.db"));
    ASSERT_TRUE(opened.isOpen()) << opened.message.toStdString();
    m_database = std::move(opened.database);
    SetCurrentDatabase(m_database);
    RegisterStoreComponents();
    // With "NoWait" the simulator runs its script without its delays.
    m_registry->Save(Settings::SimulatorSpeed, QStringLiteral("NoWait"));
    HandOverResultChannel();
}

void StoreLinkFixture::TearDown()
{
    // The base link is torn down before the database is released, so nothing uses the store after
    // it goes.
    LinkFixture::TearDown();
    m_byteLine.reset();
    SetCurrentDatabase(nullptr);
    m_database.reset();
}

qint32 StoreLinkFixture::Count(const QString &statement) const
{
    return QueryValue(m_database->connection(), statement).toInt();
}

QString StoreLinkFixture::RunState() const
{
    // group_concat yields NULL on an empty table, and COALESCE turns that into an empty text. For
    // example: "3 samples, 3 results; entries 15:2; tests 15:TSH:2".
    return QueryValue(
        m_database->connection(),
        QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM Samples) || ' samples, '"
            " || (SELECT COUNT(*) FROM Results) || ' results; entries '"
            " || COALESCE((SELECT group_concat(Worklist_ID || ':' || Worklist_SampleStatus, ' ')"
            "  FROM Worklist), '') || '; tests '"
            " || COALESCE((SELECT group_concat(WorklistTests_WorklistID || ':'"
            "  || WorklistTests_TestCode || ':' || WorklistTests_Status, ' ')"
            "  FROM WorklistTests), '')"));
}

void StoreLinkFixture::StartByteLine()
{
    // The same port is kept twice: as m_byteLine for Arrive, and as m_port for the controller.
    m_byteLine = std::make_shared<ByteLinePort>(m_portChannel);
    m_byteLine->Open();
    m_port = m_byteLine;
    m_controller->SetPort(m_port);
}

void StoreLinkFixture::Arrive(const QByteArray &bytes)
{
    m_byteLine->Arrive(bytes);
    // Test statuses are written once the link has no more lines waiting.
    QCoreApplication::processEvents();
}
