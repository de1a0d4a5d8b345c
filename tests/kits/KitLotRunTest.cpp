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
#include "status/frmReagents.h"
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
        if (m_reagentsCookie != 0)
            m_resultChannel->Unsubscribe(ResultDataEvent::Reagents, m_reagentsCookie);
        if (m_refreshCookie != 0)
            m_resultChannel->Unsubscribe(ResultDataEvent::FullRefresh, m_refreshCookie);
        g_objSystem.reset();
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

    // The AFP adjustor of the kit lot and level.
    qint32 AfpAdjustor(qint32 nKitLot, qint32 nLevel) const
    {
        return rows(QStringLiteral("SELECT Adjustors_ID FROM Adjustors JOIN KitLots"
                                   " ON KitLots_ID = Adjustors_KitLotsID JOIN Tests"
                                   " ON Tests_ID = KitLots_TestsID WHERE Tests_Name = 'AFP'"
                                   " AND KitLots_LotNumber = %1 AND Adjustors_Level = %2")
                        .arg(nKitLot)
                        .arg(nLevel))
            .toInt();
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

    // The reagent status screen as a session subscribes it to the instrument's status events.
    frmReagents &SubscribeReagentScreen()
    {
        g_objSystem = m_system;
        frmReagents &screen = DefaultInstance<frmReagents>();
        screen.Load();
        m_reagentsCookie = m_resultChannel->Subscribe(ResultDataEvent::Reagents, screen.ReturnMe());
        m_refreshCookie =
            m_resultChannel->Subscribe(ResultDataEvent::FullRefresh, screen.ReturnMe());
        return screen;
    }

    // Each panel of the screen that shows a wedge: its name, its status.
    static QStringList PanelStatuses(const frmReagents &screen)
    {
        QStringList panels;
        for (qint16 panel = 0; panel < frmReagents::Panels; ++panel)
            if (!screen.lblName[panel].Caption().isEmpty())
                panels.append(screen.lblName[panel].Caption() + QLatin1String(": ") +
                              screen.lblStatus[panel].Caption());
        return panels;
    }

    bool SimulatorLogHas(const QString &sText) const
    {
        QFile log(tempPath(QStringLiteral("simulator.log")));
        return log.open(QIODevice::ReadOnly) && QString::fromUtf8(log.readAll()).contains(sText);
    }

    qint32 KitMode(qint32 lKitID) const
    {
        KitStatusRecord record;
        m_system->GetKitStatus(lKitID, false, record);
        return record.StatusMode;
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
    qint32 m_reagentsCookie = 0;
    qint32 m_refreshCookie = 0;
};

// A result names the kit lot whose pack measured it; a pack of a lot the workstation does not
// hold registered, or holds never adjusted, runs nothing, says why, and names no kit lot: not
// the registered one, which did not measure it either.
TEST_F(KitLotRunTest, AResultIsMeasuredOnlyFromAPackOfARegisteredAdjustedLotAndNamesIt)
{
    ASSERT_NO_FATAL_FAILURE(ReplaceAfpLot(106));

    // The instrument still holds the pack of the replaced lot 246.
    OrderAfp(1, QStringLiteral("ACC-1"));
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    ASSERT_TRUE(SamplesStored(1));
    const QString first = ResultsOf(QStringLiteral("ACC-1"));
    EXPECT_EQ(first.section(QLatin1Char(';'), 0, 0),
              QStringLiteral("AFP|14|0|0|Kit lot 246 of AFP not registered"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Results JOIN Tests ON Tests_ID ="
                                  " Res_TestsID WHERE Tests_Name = 'AFP'"
                                  " AND Res_KitLotsID IS NULL")),
              QStringLiteral("1"))
        << "the stored row points at no kit lot";
    // The other test of the sample ran from its pack, of the lot it names.
    EXPECT_EQ(first.section(QLatin1Char(';'), 1).section(QLatin1Char('|'), 0, 3),
              QStringLiteral("TSH|20|241|1"));
    StopSimulator();

    // A pack of the new lot in place of the old one: the lot was never adjusted.
    const QString newPack = QStringLiteral("0 UNLOAD 6\n"
                                           "0 REAGENT 7 TEST=6 NAME=AFP COLOR=0x8080FF TESTS=20"
                                           " SEV=1 LOT1=4717/201/101/106\n");
    OrderAfp(2, QStringLiteral("ACC-2"));
    RunSamples::AddAdjustor(3, AfpAdjustor(106, 0));
    RunSamples::AddAdjustor(4, AfpAdjustor(106, 2));
    ASSERT_NO_FATAL_FAILURE(StartSimulator(newPack));
    ASSERT_TRUE(SamplesStored(4));
    EXPECT_EQ(ResultsOf(QStringLiteral("ACC-2")).section(QLatin1Char(';'), 0, 0),
              QStringLiteral("AFP|15|0|0|Kit lot 106 of AFP never adjusted"));
    // The adjustors of the new lot ran from its pack and adjusted it.
    EXPECT_EQ(rows(QStringLiteral("SELECT AdjHist_CalibrationStatus, KitLots_LotNumber,"
                                  " KitLots_StatusMode FROM AdjustmentHistories JOIN KitLots"
                                  " ON KitLots_ID = AdjHist_KitLotsID"
                                  " WHERE KitLots_LotNumber = 106")),
              QStringLiteral("10|106|10"));

    // From now on the new lot's pack measures AFP, and its results say so.
    OrderAfp(5, QStringLiteral("ACC-3"));
    ASSERT_TRUE(SamplesStored(5));
    EXPECT_EQ(ResultsOf(QStringLiteral("ACC-3")).section(QLatin1Char(';'), 0, 0),
              QStringLiteral("AFP|20|106|1|"));
    EXPECT_TRUE(takeErrors().isEmpty());
}

// The instrument reports each pack's kit as the kit registry makes it, and the reagent status
// screen shows that: the pack of a replaced lot as not registered, an expired kit as expired, a
// pack of a lot never adjusted as needing its adjustment, and it ready once adjusted.
TEST_F(KitLotRunTest, TheReagentScreenShowsEachPackAsTheKitRegistryMakesIt)
{
    frmReagents &screen = SubscribeReagentScreen();
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.Visible(); }, 10000))
        << "the instrument's full report brings the screen to the front";
    ASSERT_TRUE(QTest::qWaitFor([&] { return KitMode(4716) == PackKitMode::Adjusted; }, 10000));
    QStringList panels = PanelStatuses(screen);
    EXPECT_TRUE(panels.contains(QStringLiteral("AFP A: Reagent check advised")))
        << panels.join('|').toStdString();
    // The scenario's older B12 kit, of a lot the laboratory never held, has expired.
    EXPECT_TRUE(panels.contains(QStringLiteral("B12 A: Kit expired")))
        << panels.join('|').toStdString();
    EXPECT_EQ(KitMode(4719), PackKitMode::Expired);

    // Lot 246 replaced by 106 while the instrument holds its pack.
    ASSERT_NO_FATAL_FAILURE(ReplaceAfpLot(106));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return PanelStatuses(screen).contains(QStringLiteral("AFP A: Kit not registered")); },
        10000))
        << PanelStatuses(screen).join('|').toStdString();
    EXPECT_EQ(KitMode(4716), PackKitMode::NotRegistered);
    for (qint16 panel = 0; panel < frmReagents::Panels; ++panel) {
        if (screen.lblName[panel].Caption() != QLatin1String("AFP A"))
            continue;
        EXPECT_EQ(screen.SSpnlReagent[panel].BackColor(), 0xFFu) << "the alarm's red";
        ShowActive(screen);
        ClickOn(screen.lblName[panel]);
        ASSERT_TRUE(screen.pnlExtraInfo.Visible());
        EXPECT_EQ(screen.lblKitStatusInfo[0].Caption(), QStringLiteral("Kit lot not registered"));
        EXPECT_EQ(screen.lblExtraInfoKitLotNumber[0].Caption(), QStringLiteral("246"));
        ClickOn(screen.SScmdCloseExtraInfo);
    }
    EXPECT_TRUE(SimulatorLogHas(QStringLiteral(" SENT KIT 4716 MODE=14 ")));
    StopSimulator();

    // A pack of the new lot: never adjusted until its adjustors have run.
    ASSERT_NO_FATAL_FAILURE(StartSimulator(
        QStringLiteral("0 UNLOAD 6\n0 REAGENT 7 TEST=6 NAME=AFP COLOR=0x8080FF TESTS=20 SEV=1"
                       " LOT1=4717/201/101/106\n")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return KitMode(4717) != 0; }, 10000));
    EXPECT_EQ(KitMode(4717), PackKitMode::NeedsAdjustment);
    RunSamples::AddAdjustor(1, AfpAdjustor(106, 0));
    RunSamples::AddAdjustor(2, AfpAdjustor(106, 2));
    ASSERT_TRUE(SamplesStored(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return KitMode(4717) == PackKitMode::Adjusted; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return PanelStatuses(screen).contains(QStringLiteral("AFP A: Ready")); }, 10000))
        << PanelStatuses(screen).join('|').toStdString();
    for (const ReportedError &error : takeErrors())
        ADD_FAILURE() << error.source.toStdString() << ": " << error.addition.toStdString();
}

} // namespace
