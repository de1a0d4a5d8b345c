/*
 * Checks the order in which unloading the entry screen closes its LIS order object and its
 * settings object. A factory wrapping the fixture's real record factory is registered in the
 * ComponentRegistry. It passes every record object through unchanged, except the settings and LIS
 * order objects, which it wraps so that each Close first appends a name to a shared journal and
 * then closes the real object. The test opens the screen, closes it, and compares the journal with
 * the expected order.
 */
#include "WorklistEntryFixture.h"

#include "components/ComponentRegistry.h"

// The order in which the entry screen lets go of its settings and LIS order objects when it is
// unloaded.

namespace {

using CloseJournal = std::shared_ptr<QStringList>;

// Forwards every setting read to the real object unchanged; only Close differs.
class JournalledSettings final : public CollabSettings
{
public:
    JournalledSettings(std::shared_ptr<CollabSettings> real, CloseJournal journal)
        : m_real(std::move(real)), m_journal(std::move(journal))
    {}

    qint32 DateFormat() override { return m_real->DateFormat(); }
    qint32 TimeFormat() override { return m_real->TimeFormat(); }
    qint32 NumberFormat() override { return m_real->NumberFormat(); }
    bool ExtendedView() override { return m_real->ExtendedView(); }
    bool AutoIncrement() override { return m_real->AutoIncrement(); }
    bool SkipName() override { return m_real->SkipName(); }
    bool SkipDemographics() override { return m_real->SkipDemographics(); }
    qint16 LISMode() override { return m_real->LISMode(); }
    qint16 ResultTextMode() override { return m_real->ResultTextMode(); }
    bool AltPatientReport() override { return m_real->AltPatientReport(); }
    void Close() override
    {
        // The name is appended before the real Close runs, so the journal order is the order of
        // the Close calls themselves.
        m_journal->append(QStringLiteral("CollabSettings"));
        m_real->Close();
    }

private:
    std::shared_ptr<CollabSettings> m_real;
    CloseJournal m_journal;
};

// Forwards FetchOrders, the cursor moves and every field read to the real LIS order object; only
// Close adds a journal entry.
class JournalledLISTests final : public LISTests
{
public:
    JournalledLISTests(std::shared_ptr<LISTests> real, CloseJournal journal)
        : m_real(std::move(real)), m_journal(std::move(journal))
    {}

    void FetchOrders(const QString &sAccNum, qint32 lKind) override
    {
        m_real->FetchOrders(sAccNum, lKind);
    }
    bool MoveFirst() override { return m_real->MoveFirst(); }
    bool MoveNext() override { return m_real->MoveNext(); }
    bool Eof() override { return m_real->Eof(); }
    bool Bof() override { return m_real->Bof(); }
    QString TestName() override { return m_real->TestName(); }
    QString LastName() override { return m_real->LastName(); }
    QString FirstName() override { return m_real->FirstName(); }
    QDate Birthdate() override { return m_real->Birthdate(); }
    QString Identifier() override { return m_real->Identifier(); }
    qint32 Sex() override { return m_real->Sex(); }
    QString PhysicianName() override { return m_real->PhysicianName(); }
    void Close() override
    {
        m_journal->append(QStringLiteral("LISTests"));
        m_real->Close();
    }

private:
    std::shared_ptr<LISTests> m_real;
    CloseJournal m_journal;
};

// The store's record objects, with the settings and LIS order objects journalling their Close.
class JournallingFactory final : public CollabFactory
{
public:
    // real supplies every object. journal is shared by this factory and every wrapper it creates,
    // so all closes land in one list.
    JournallingFactory(std::shared_ptr<CollabFactory> real, CloseJournal journal)
        : m_real(std::move(real)), m_journal(std::move(journal))
    {}

    std::shared_ptr<PatWLCollab> GetPatWLCollab() override { return m_real->GetPatWLCollab(); }
    std::shared_ptr<VerWLCollab> GetVerWLCollab() override { return m_real->GetVerWLCollab(); }
    std::shared_ptr<AdjWLCollab> GetAdjWLCollab() override { return m_real->GetAdjWLCollab(); }
    std::shared_ptr<CtlWLCollab> GetCtlWLCollab() override { return m_real->GetCtlWLCollab(); }
    std::shared_ptr<CollabSettings> GetCollabSettings() override
    {
        // Each call wraps whatever the real factory returns in a new journalling wrapper that
        // writes to the same journal.
        return std::make_shared<JournalledSettings>(m_real->GetCollabSettings(), m_journal);
    }
    std::shared_ptr<LISTests> GetLISTests() override
    {
        return std::make_shared<JournalledLISTests>(m_real->GetLISTests(), m_journal);
    }
    std::shared_ptr<PatSampleCollab> GetPatSampleCollab() override
    {
        return m_real->GetPatSampleCollab();
    }
    std::shared_ptr<AdjSampleCollab> GetAdjSampleCollab() override
    {
        return m_real->GetAdjSampleCollab();
    }
    std::shared_ptr<CtlSampleCollab> GetCtlSampleCollab() override
    {
        return m_real->GetCtlSampleCollab();
    }
    std::shared_ptr<VerSampleCollab> GetVerSampleCollab() override
    {
        return m_real->GetVerSampleCollab();
    }
    std::shared_ptr<ResultsCollab> GetResultsCollab() override
    {
        return m_real->GetResultsCollab();
    }
    std::shared_ptr<PatRangesCollab> GetPatRangesCollab() override
    {
        return m_real->GetPatRangesCollab();
    }
    std::shared_ptr<CtlRangesCollab> GetCtlRangesCollab() override
    {
        return m_real->GetCtlRangesCollab();
    }
    std::shared_ptr<RatioResultsCollab> GetRatioResultsCollab() override
    {
        return m_real->GetRatioResultsCollab();
    }

private:
    std::shared_ptr<CollabFactory> m_real;
    CloseJournal m_journal;
};

class UnloadOrderTest : public WorklistEntryFixture
{};

TEST_F(UnloadOrderTest, TheLISOrdersCloseBeforeTheSettings)
{
    const auto journal = std::make_shared<QStringList>();
    // The lambda captures the fixture's Records() factory and the journal pointer by value, so any
    // factory the registry builds from it journals into this test's list.
    ComponentRegistry::instance().registerFactory<CollabFactory>([real = Records(), journal] {
        return std::make_shared<JournallingFactory>(real, journal);
    });
    OpenScreen();
    // Opening must close nothing. Checking here means the final list holds only closes made while
    // unloading.
    EXPECT_TRUE(journal->isEmpty());

    CloseScreen();

    // Exactly two entries in this order pass. Settings closed first, a second close of either
    // object, or a missing close all fail.
    EXPECT_EQ(*journal,
              (QStringList{QStringLiteral("LISTests"), QStringLiteral("CollabSettings")}));
}

} // namespace
