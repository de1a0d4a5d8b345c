#include "KitsFixture.h"
#include "support/KitCodes.h"

#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/InstrumentLink.h"
#include "components/InstrumentSystem.h"
#include "components/Registry.h"
#include "controls/ControlsTestHelpers.h"
#include "kits/frmKits.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/instrument/RegisterInstrument.h"
#include "platform/store/SqlQuery.h"
#include "session/SessionObjects.h"
#include "support/RunSamples.h"

#include <QFile>
#include <QTest>

using namespace ControlsTest;

namespace {

// A new kit lot registered on the kits screen beside the simulated instrument, which replays the
// shipped scenario (its AFP pack is of the seeded lot 246) and runs the worklist into the real
// store, as a session in simulation has them.
class KitLotRunTest : public KitsFixture
{
protected:
    void SetUp() override
    {
        KitsFixture::SetUp();
        New<Registry>()->Save(Settings::SimulatorSpeed, QStringLiteral("NoWait"));
        RegisterInstrumentComponents();
        const auto channels = New<EventChannelFactory>();
        m_linkChannel = channels->GetChannel(0, true, 60);
        m_resultChannel = channels->GetChannel(7, true, 60);
        m_portChannel = channels->GetChannel(3, true, 60);
        m_system = New<InstrumentSystem>();
        m_system->SetErrorChannel(g_objErrorChannel);
        m_system->SetLinkChannel(m_linkChannel);
        m_system->SetResultDataChannel(m_resultChannel);
        m_controller = New<InstrumentLinkFactory>()->GetController();
        m_controller->SetErrorChannel(g_objErrorChannel);
        m_controller->SetLinkChannel(m_linkChannel);
    }

    void TearDown() override
    {
        StopSimulator();
        m_controller->Close();
        m_controller.reset();
        m_system.reset();
        KitsFixture::TearDown();
    }

    // The shipped scenario with the lines added after its loading of the reagents.
    void StartSimulator(const QString &sAddedLines = {})
    {
        QFile shipped(QStringLiteral(TESSARYN_RESOURCE_DIR) +
                      QStringLiteral("/simulator/default-scenario.msg"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        QString scenario = QString::fromUtf8(shipped.readAll());
        scenario.insert(scenario.indexOf(QStringLiteral("0 TEMP ")), sAddedLines);
        QFile file(tempPath(QStringLiteral("scenario.msg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(scenario.toUtf8());
        file.close();
        m_port = New<PortFactory>()->CreatePort(PortKind::Simulator, m_portChannel);
        m_port->SetMessageFile(file.fileName());
        m_port->SetMessageLog(tempPath(QStringLiteral("simulator.log")));
        m_port->Open();
        m_controller->SetPort(m_port);
    }

    void StopSimulator()
    {
        if (m_port)
            m_port->Close();
        m_port.reset();
    }

    bool SamplesStored(qint32 nCount) const
    {
        return QTest::qWaitFor(
            [&] { return rows(QStringLiteral("SELECT COUNT(*) FROM Samples")).toInt() == nCount; },
            30000);
    }

    // The AFP kit lot registered by its bar codes, replacing the seeded lot after the question.
    void ReplaceAfpLot(qint16 nKitLot)
    {
        frmKits &screen = DefaultInstance<frmKits>();
        ShowActive(screen);
        KitValues values;
        values.test = QStringLiteral("AFP");
        values.kitLot = nKitLot;
        values.expiration = QDate::currentDate().addYears(1);
        // The AFP adjustors of 5 and 400 on the seeded lot's curve.
        values.lowCPS = 6900;
        values.highCPS = 500650;
        const KitCodeSet codes = CodesFor(values);
        TextBox *boxes[] = {&screen.txtKitsAdjustorBarcode, &screen.txtKitsBarcode1,
                            &screen.txtKitsBarcode2, &screen.txtKitsBarcode3};
        const QString texts[] = {codes.adjustor, codes.kit[0], codes.kit[1], codes.kit[2]};
        for (int position = 0; position < 4; ++position) {
            Focus(*boxes[position]);
            TypeText(*boxes[position], texts[position]);
            PressKey(*boxes[position], Qt::Key_Return);
        }
        ASSERT_TRUE(screen.SSPanelOverwrite.Visible());
        ClickOn(screen.SSCmdOVW);
        ASSERT_EQ(screen.lblTestNameValue.Caption() + QLatin1Char(' ') +
                      screen.lblKitLotValue.Caption(),
                  QStringLiteral("AFP %1").arg(nKitLot));
    }

    void OrderAfp(qint16 nCup, const QString &sAccession) const
    {
        SqlQuery(database(), QStringLiteral("INSERT INTO LISOrders (LISOrders_AccNum,"
                                            " LISOrders_Kind, LISOrders_TestName)"
                                            " VALUES (:acc, 1, 'AFP'), (:acc2, 1, 'TSH')"))
            .bind(QStringLiteral(":acc"), sAccession)
            .bind(QStringLiteral(":acc2"), sAccession)
            .exec();
        RunSamples::AddPatient(nCup, sAccession);
    }

    // Each result of the patient: test, status, kit lot, whether it has a value, remark.
    QString ResultsOf(const QString &sAccession) const
    {
        return rows(QStringLiteral("SELECT Tests_Name, Res_Status, Res_KitLot,"
                                   " Res_Value IS NOT NULL, Res_ExtraText FROM Results"
                                   " JOIN Tests ON Tests_ID = Res_TestsID"
                                   " JOIN PatientSamples ON PS_SamplesID = Res_SamplesID"
                                   " WHERE PS_AccNum = '%1' ORDER BY Tests_Name")
                        .arg(sAccession));
    }

    std::shared_ptr<EventChannel> m_linkChannel;
    std::shared_ptr<EventChannel> m_resultChannel;
    std::shared_ptr<EventChannel> m_portChannel;
    std::shared_ptr<InstrumentSystem> m_system;
    std::shared_ptr<InstrumentController> m_controller;
    std::shared_ptr<InstrumentPort> m_port;
};

// A result names the kit lot whose pack measured it; a pack of a lot the workstation does not
// hold registered, or holds never adjusted, runs nothing, and says why.
TEST_F(KitLotRunTest, AResultIsMeasuredOnlyFromAPackOfARegisteredAdjustedLotAndNamesIt)
{
    ASSERT_NO_FATAL_FAILURE(ReplaceAfpLot(106));

    // The instrument still holds the pack of the replaced lot 246.
    OrderAfp(1, QStringLiteral("ACC-1"));
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    ASSERT_TRUE(SamplesStored(1));
    const QString first = ResultsOf(QStringLiteral("ACC-1"));
    EXPECT_EQ(first.section(QLatin1Char(';'), 0, 0),
              QStringLiteral("AFP|14|106|0|Kit lot 246 of AFP not registered"));
    // The other test of the sample ran from its pack, of the lot it names.
    EXPECT_EQ(first.section(QLatin1Char(';'), 1).section(QLatin1Char('|'), 0, 3),
              QStringLiteral("TSH|20|241|1"));
    StopSimulator();

    // A pack of the new lot in place of the old one: the lot was never adjusted.
    const QString newPack = QStringLiteral("0 UNLOAD 6\n"
                                           "0 REAGENT 7 TEST=6 NAME=AFP COLOR=0x8080FF TESTS=20"
                                           " SEV=1 LOT1=4717/201/101/106\n");
    OrderAfp(2, QStringLiteral("ACC-2"));
    const auto adjustorOf = [this](qint32 nLevel) {
        return rows(QStringLiteral("SELECT Adjustors_ID FROM Adjustors JOIN KitLots"
                                   " ON KitLots_ID = Adjustors_KitLotsID JOIN Tests"
                                   " ON Tests_ID = KitLots_TestsID WHERE Tests_Name = 'AFP'"
                                   " AND KitLots_LotNumber = 106 AND Adjustors_Level = %1")
                        .arg(nLevel))
            .toInt();
    };
    RunSamples::AddAdjustor(3, adjustorOf(0));
    RunSamples::AddAdjustor(4, adjustorOf(2));
    ASSERT_NO_FATAL_FAILURE(StartSimulator(newPack));
    ASSERT_TRUE(SamplesStored(4));
    EXPECT_EQ(ResultsOf(QStringLiteral("ACC-2")).section(QLatin1Char(';'), 0, 0),
              QStringLiteral("AFP|15|106|0|Kit lot 106 of AFP never adjusted"));
    // The adjustors of the new lot ran from its pack and adjusted it.
    EXPECT_EQ(rows(QStringLiteral("SELECT AdjHist_CalibrationStatus, KitLots_LotNumber,"
                                  " KitLots_StatusMode FROM AdjustmentHistories JOIN KitLots"
                                  " ON KitLots_ID = AdjHist_KitLotsID")),
              QStringLiteral("10|106|10"));

    // From now on the new lot's pack measures AFP, and its results say so.
    OrderAfp(5, QStringLiteral("ACC-3"));
    ASSERT_TRUE(SamplesStored(5));
    EXPECT_EQ(ResultsOf(QStringLiteral("ACC-3")).section(QLatin1Char(';'), 0, 0),
              QStringLiteral("AFP|20|106|1|"));
    EXPECT_TRUE(takeErrors().isEmpty());
}

} // namespace
