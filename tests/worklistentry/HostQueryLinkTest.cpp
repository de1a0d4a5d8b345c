#include "HostQueryFixture.h"
#include "support/MissingTool.h"

#include "support/LISLineSettings.h"
#include "support/LinePeer.h"

#include "components/ErrorMonitor.h"
#include "components/WorklistErrors.h"
#include "controls/ControlsTestHelpers.h"
#include "platform/lis/LISLinkClass.h"
#include "worklist/LISLookUpRules.h"

// The host query from the accession box through the real link, over a serial line, to our own
// LIS host and back on the LIS data channel.

using namespace ControlsTest;

namespace {

class HostQueryLinkTest : public HostQueryFixture
{
protected:
    void SetUp() override
    {
        HostQueryFixture::SetUp();
        if (!LinePeer::Available())
            SKIP_OR_FAIL_WITHOUT_TOOL("socat or python3 is missing");
        m_device = tempPath(QStringLiteral("lis-line"));
        m_peer = std::make_unique<LinePeer>(m_device, tempPath(QStringLiteral("host.jsonl")));
        PointLISSettingsAt(m_device, 9600, QStringLiteral("s3cret"));
    }

    void TearDown() override
    {
        if (m_link)
            m_link->UnregisterChannel();
        m_peer.reset();
        HostQueryFixture::TearDown();
    }

    // The host answers as the scenario says; the link is open on the line and is the one the
    // screen takes.
    void Connect(const QString &scenario)
    {
        ASSERT_TRUE(m_peer->StartFaultHost(scenario)) << m_peer->Failure().toStdString();
        m_link = std::make_shared<LISLinkClass>(AstmTimings{1500, 3000, 300, 1000});
        UseLink(m_link);
        m_link->RegisterChannel(Channel());
        ASSERT_TRUE(m_link->IsOpen()) << m_peer->Said().toStdString();
    }

    QString m_device;
    std::unique_ptr<LinePeer> m_peer;
    std::shared_ptr<LISLinkClass> m_link;
};

TEST_F(HostQueryLinkTest, TheHostsOrderBecomesTheEntrySavedWithTheCupTyped)
{
    Connect(QStringLiteral("answer"));
    frmWorklistEntry &s = OpenWithLIS(LISMode::HostQuery);
    TypeInto(s.txtPatientCupNum, QStringLiteral("21"));
    LeaveAccession(QStringLiteral("Q5"));
    EXPECT_TRUE(s.SSpnlLISWait.Visible());

    ASSERT_TRUE(LinePeer::WaitUntil([&] { return EntryCount(WorklistKind::Patient) == 1; }))
        << m_peer->Said().toStdString();

    EXPECT_EQ(StoredText(WorklistKind::Patient, LastKey(WorklistKind::Patient)),
              QStringLiteral("21|1|Q5|Roe|Jim|PID-1|1|01/02/1975||"));
    EXPECT_FALSE(m_link->QueryPending());
    EXPECT_FALSE(s.SSpnlLISWait.Visible());
    EXPECT_TRUE(s.Enabled());
}

// An answer without an order of the accession says at once that the host has none: an answer
// marked so, one ending normally with no order, one with another accession's order.
class HostWithoutAnOrderTest : public HostQueryLinkTest,
                               public ::testing::WithParamInterface<const char *>
{};

TEST_P(HostWithoutAnOrderTest, IsAskedAboutAtOnce)
{
    Connect(QStringLiteral("answer"));
    frmWorklistEntry &s = OpenWithLIS(LISMode::HostQuery);
    LeaveAccession(QString::fromLatin1(GetParam()));

    ASSERT_TRUE(LinePeer::WaitUntil([&] { return OpenMessageText() == Text(1191); }, 10000))
        << m_peer->Said().toStdString();
    EXPECT_FALSE(s.tmrLISTO.Enabled());
    EXPECT_FALSE(m_link->QueryPending());
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, HostWithoutAnOrderTest,
                         ::testing::Values("NONE", "EMPTY", "OTHER"));

// The independent host sends an order whose tests are its Universal Test ID's repeats: the
// look-up of the accession names every one.
TEST_F(HostQueryLinkTest, TheLookUpNamesEveryTestOfTheHostsOrder)
{
    ASSERT_TRUE(m_peer->OpenForSender()) << m_peer->Failure().toStdString();
    m_link = std::make_shared<LISLinkClass>(AstmTimings{1500, 3000, 300, 1000});
    UseLink(m_link);
    m_link->RegisterChannel(Channel());
    ASSERT_TRUE(m_peer->StartSenderOf(R"([[["H", "\\^&", null, null, "LABHOST"],
                 ["P", "1", "PID-4", null, null, ["Roe", "Jim"], null, "19750102", "M"],
                 ["O", "1", "ORD0001", null, [[null, null, null, "TSH"],
                                              [null, null, null, "FT4"]], "R"],
                 ["L", "1", "N"]]])"))
        << m_peer->Failure().toStdString();
    ASSERT_TRUE(LinePeer::WaitUntil([&] {
        return rows(QStringLiteral("SELECT COUNT(*) FROM LISOrders")) == QStringLiteral("2");
    })) << m_peer->Said().toStdString();

    frmWorklistEntry &s = OpenWithLIS(LISMode::BiDirectional);
    LeaveAccession(QStringLiteral("ORD0001"));
    EXPECT_TRUE(s.SSpnlPendingLISTests.Visible());
    EXPECT_EQ(s.SSpnlPendingLISTests.Caption(), Text(400) + QStringLiteral(" TSH, FT4"));
    EXPECT_EQ(s.txtPatientLast.Text(), QStringLiteral("Roe"));
}

// The host never answers: after the time-out the link holds no query, so the next accession
// is asked at once instead of being refused as outstanding.
TEST_F(HostQueryLinkTest, AfterTheTimeOutTheNextAccessionIsAsked)
{
    Connect(QStringLiteral("silent"));
    frmWorklistEntry &s = OpenWithLIS(LISMode::HostQuery);
    LeaveAccession(QStringLiteral("Q6"));
    ASSERT_TRUE(m_link->QueryPending());

    EXPECT_EQ(TimeOut().number, WorklistError::LISLookUpError);
    EXPECT_FALSE(m_link->QueryPending());

    ClearBox(s.txtPatientAccession);
    LeaveAccession(QStringLiteral("Q7"));
    EXPECT_EQ(OpenMessage(), nullptr) << OpenMessageText().toStdString();
    EXPECT_TRUE(m_link->QueryPending());
    EXPECT_TRUE(s.SSpnlLISWait.Visible());
}

} // namespace
