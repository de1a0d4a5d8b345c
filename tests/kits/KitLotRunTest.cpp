#include "KitsFixture.h"
#include "support/KitCodes.h"

#include "components/AdjustorLevel.h"
#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/InstrumentLink.h"
#include "components/InstrumentSystem.h"
#include "components/KitClock.h"
#include "components/Registry.h"
#include "controls/ControlsTestHelpers.h"
#include "kits/frmKits.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/instrument/RegisterInstrument.h"
#include "platform/store/SqlQuery.h"
#include "session/SessionObjects.h"
#include "status/frmReagents.h"
#include "support/MissingTool.h"
#include "support/PtyPair.h"
#include "support/RunSamples.h"
#include "support/SerialCable.h"

#include <QFile>
#include <QTest>

using namespace ControlsTest;

namespace {

// A new kit lot registered on the kits screen beside the simulated instrument, which replays the
// shipped scenario (its AFP pack is of the seeded lot 246) and runs the worklist into the real
// store, as a session in simulation has them; or beside a real instrument on a serial line
// (SerialPackTest below).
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
        KitValues values;
        values.test = QStringLiteral("AFP");
        values.kitLot = nKitLot;
        values.expiration = QDate::currentDate().addYears(1);
        // The AFP adjustors of 5 and 400 on the seeded lot's curve.
        values.lowCPS = 6900;
        values.highCPS = 500650;
        ReplaceLot(values);
    }

    // The kit lot registered by its bar codes on the kits screen, replacing the one lot of its
    // test after the question.
    void ReplaceLot(const KitValues &values)
    {
        frmKits &screen = DefaultInstance<frmKits>();
        ShowActive(screen);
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
                  QStringLiteral("%1 %2").arg(values.test).arg(values.kitLot));
    }

    // The AFP adjustor of the kit lot and level.
    qint32 AfpAdjustor(qint32 nKitLot, qint32 nLevel) const
    {
        return Adjustor(QStringLiteral("AFP"), nKitLot, nLevel);
    }

    // The adjustor of the test's kit lot and level.
    qint32 Adjustor(const QString &sTest, qint32 nKitLot, qint32 nLevel) const
    {
        return rows(QStringLiteral("SELECT Adjustors_ID FROM Adjustors JOIN KitLots"
                                   " ON KitLots_ID = Adjustors_KitLotsID JOIN Tests"
                                   " ON Tests_ID = KitLots_TestsID WHERE Tests_Name = '%1'"
                                   " AND KitLots_LotNumber = %2 AND Adjustors_Level = %3")
                        .arg(sTest)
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
    // The workstation judges the pack by its registry at once; the instrument tells it so too.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return SimulatorLogHas(QStringLiteral(" SENT KIT 4716 MODE=14 ")); }, 10000));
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

// The instrument on the other end of a serial line (a socat pseudo-terminal pair) says what it
// likes of its packs' kits; the reagent status screen shows them as the workstation knows them.
class SerialPackTest : public KitLotRunTest
{
protected:
    void SetUp() override
    {
        KitLotRunTest::SetUp();
        if (!PtyPair::SocatInstalled())
            SKIP_OR_FAIL_WITHOUT_TOOL("socat is not installed: no serial line to run on");
        ASSERT_TRUE(m_cable.Start()) << m_cable.Failure().toStdString();
        m_port = m_cable.OpenPort(m_portChannel);
        ASSERT_TRUE(m_port) << m_cable.Failure().toStdString();
        m_controller->SetPort(m_port);
        m_reagents = &SubscribeReagentScreen();
    }

    void TearDown() override
    {
        StopSimulator();
        m_cable.StopInstrument();
        KitLotRunTest::TearDown();
    }

    // The instrument's kit line, its pack on position 1 and its full report.
    void SendPack(const QString &sKit, const QString &sPack)
    {
        for (const QString &line : {sKit, sPack, QStringLiteral("REFRESH")})
            m_cable.Instrument().Send(line);
    }

    // Waits (bounded) until the screen shows the panel so, handling events meanwhile.
    bool Shows(const QString &sPanel) const
    {
        return QTest::qWaitFor([&] { return PanelStatuses(*m_reagents).contains(sPanel); }, 10000);
    }

    // The extra information of the panel of that name: its kit's status and expiry.
    QString KitShownFor(const QString &sName)
    {
        for (qint16 panel = 0; panel < frmReagents::Panels; ++panel) {
            if (m_reagents->lblName[panel].Caption() != sName)
                continue;
            ShowActive(*m_reagents);
            ClickOn(m_reagents->lblName[panel]);
            const QString shown = m_reagents->lblKitStatusInfo[0].Caption() + QLatin1Char('|') +
                                  m_reagents->lblExtraInfoKitExpirationDate[0].Caption();
            ClickOn(m_reagents->SScmdCloseExtraInfo);
            return shown;
        }
        return QString();
    }

    static QString Day(const QDate &day) { return day.toString(Qt::ISODate); }
    static QString Shown(const QDate &day) { return day.toString(QStringLiteral("MM/dd/yyyy")); }

    SerialCable m_cable;
    frmReagents *m_reagents = nullptr;
    // The time a test sets the kits' clock to: held by the fixture, not the test, because a test
    // that ends early leaves the clock set until AppFixture::TearDown hands back the system's,
    // and the standing timer may read it until then.
    QDateTime m_now;
};

const QString TshPack =
    QStringLiteral("REAGENT 1 TEST=1 NAME=TSH COLOR=0xFF00 TESTS=184 SEV=1 LOT1=4711/207/412/241");

// The instrument calls its TSH kit adjusted, with yesterday's expiry: the workstation knows it
// has expired. The lot registered and adjusted would not hold it back.
TEST_F(SerialPackTest, AKitWhoseExpiryHasPassedShowsExpiredWhateverItsModeSays)
{
    const QDate yesterday = QDate::currentDate().addDays(-1);
    SendPack(QStringLiteral("KIT 4711 MODE=10 EXP=") + Day(yesterday), TshPack);

    EXPECT_TRUE(Shows(QStringLiteral("TSH A: Kit expired")))
        << PanelStatuses(*m_reagents).join('|').toStdString();
    EXPECT_EQ(KitShownFor(QStringLiteral("TSH A")),
              QStringLiteral("Kit expired|") + Shown(yesterday));
    EXPECT_TRUE(takeErrors().isEmpty());
}

// A pack of a lot the workstation holds for no test is not ready, whatever the instrument says.
TEST_F(SerialPackTest, APackOfALotTheRegistryDoesNotHoldShowsNotRegistered)
{
    SendPack(QStringLiteral("KIT 4799 MODE=10 EXP=2049-06-30"),
             QStringLiteral("REAGENT 1 TEST=2 NAME=FT4 COLOR=14 TESTS=122 SEV=1 "
                            "LOT1=4799/311/413/999"));

    EXPECT_TRUE(Shows(QStringLiteral("FT4 A: Kit not registered")))
        << PanelStatuses(*m_reagents).join('|').toStdString();
    EXPECT_EQ(KitShownFor(QStringLiteral("FT4 A")),
              QStringLiteral("Kit lot not registered|06/30/2049"));
    EXPECT_TRUE(takeErrors().isEmpty());
}

// The lot of a pack the instrument holds is replaced on the kits screen: the pack is no longer
// ready, though the instrument, which the line cannot tell, still calls it adjusted.
TEST_F(SerialPackTest, APackOfALotReplacedOnTheKitsScreenIsNoLongerReady)
{
    SendPack(QStringLiteral("KIT 4711 MODE=10 EXP=2049-06-30"), TshPack);
    ASSERT_TRUE(Shows(QStringLiteral("TSH A: Ready")))
        << PanelStatuses(*m_reagents).join('|').toStdString();
    const qsizetype sentBefore = m_cable.Instrument().ReceivedLines().size();

    KitValues values;
    values.kitLot = 101;
    ASSERT_NO_FATAL_FAILURE(ReplaceLot(values));

    EXPECT_TRUE(Shows(QStringLiteral("TSH A: Kit not registered")))
        << PanelStatuses(*m_reagents).join('|').toStdString();
    EXPECT_EQ(m_cable.Instrument().ReceivedLines().size(), sentBefore)
        << "the line has no such message";
    EXPECT_TRUE(takeErrors().isEmpty());
}

// The day turns while the program runs: a kit that expired at midnight shows so, without a word
// from the instrument and without a restart.
TEST_F(SerialPackTest, AKitShowsExpiredOnceTheDayHasTurned)
{
    const QDate today = QDate::currentDate();
    m_now = QDateTime(today, QTime(23, 59, 59));
    KitClock::Set([this] { return m_now; });
    SendPack(QStringLiteral("KIT 4711 MODE=10 EXP=") + Day(today), TshPack);
    ASSERT_TRUE(Shows(QStringLiteral("TSH A: Ready")))
        << PanelStatuses(*m_reagents).join('|').toStdString();

    m_now = QDateTime(today.addDays(1), QTime(0, 0, 1));

    EXPECT_TRUE(Shows(QStringLiteral("TSH A: Kit expired")))
        << PanelStatuses(*m_reagents).join('|').toStdString();
    EXPECT_TRUE(takeErrors().isEmpty());
}

// An adjustment the workstation stores reaches the pack of the lot it adjusted: the instrument,
// which the line cannot tell, still says the kit needs one; the pack is ready all the same.
TEST_F(SerialPackTest, AnAdjustmentStoredMakesThePackOfItsLotReady)
{
    SendPack(QStringLiteral("KIT 4711 MODE=15 EXP=2049-06-30"), TshPack);
    ASSERT_TRUE(Shows(QStringLiteral("TSH A: Kit needs adjustment")))
        << PanelStatuses(*m_reagents).join('|').toStdString();

    // The seeded lot's adjustors of 0.5 and 40 on its curve, CPS = 12000 x value + 600.
    const QString now =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    const struct
    {
        qint32 level;
        const char *value;
        const char *cps;
        const char *replicates;
    } levels[] = {{AdjustorLevel::Low, "0.5", "6600", "6500,6600,6700"},
                  {AdjustorLevel::High, "40", "480600", "478600,480600,482600"}};
    qint16 cup = 1;
    for (const auto &level : levels) {
        const qint32 adjustor = Adjustor(QStringLiteral("TSH"), 241, level.level);
        const qint32 entry = RunSamples::AddAdjustor(cup, adjustor);
        m_cable.Instrument().Send(
            QStringLiteral("FINISHED %1 KIND=3 ENTRY=%2 CUP=%3 READ=%4 ADJUSTOR=%5 "
                           "T1=TSH S1=20 V1=%6 CPS1=%7 KIT1=241 AT1=%4 REP1=%8 "
                           "RESULTS=1")
                .arg(5000 + cup)
                .arg(entry)
                .arg(cup)
                .arg(now)
                .arg(adjustor)
                .arg(QLatin1String(level.value), QLatin1String(level.cps),
                     QLatin1String(level.replicates)));
        ++cup;
    }

    ASSERT_TRUE(SamplesStored(2));
    EXPECT_TRUE(Shows(QStringLiteral("TSH A: Ready")))
        << PanelStatuses(*m_reagents).join('|').toStdString();
    EXPECT_TRUE(takeErrors().isEmpty());
}

// A test the instrument did not run for its pack's lot is stored with no kit lot, though the
// instrument named one; the session event log says which it named.
TEST_F(SerialPackTest, ANotRunTestIsStoredWithNoKitLotAndTheLotNamedIsNoted)
{
    const qint32 entry = RunSamples::AddPatient(3, QStringLiteral("ACC-9"));
    m_cable.Instrument().Send(
        QStringLiteral("FINISHED 5001 KIND=1 ENTRY=%1 CUP=3 "
                       "READ=2026-12-14T10:15:00 ACC=ACC-9 LAST=Miller FIRST=Ann "
                       "T1=TSH S1=14 CPS1=0 KIT1=241 AT1=2026-12-14T10:14:00 "
                       "X1=\"Kit lot 241 of TSH not registered\" RESULTS=1")
            .arg(entry));

    ASSERT_TRUE(SamplesStored(1));
    EXPECT_EQ(rows(QStringLiteral("SELECT Res_Status, Res_KitLot, Res_KitLotsID IS NULL"
                                  " FROM Results")),
              QStringLiteral("14|0|1"));
    const QList<ReportedError> errors = takeErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].number, InstrumentSystemError::KitLotLeftOut);
    EXPECT_EQ(errors[0].addition.toStdString(),
              "Sample 5001 of patient cup 3 ACC-9: TSH was not run (status 14), yet the "
              "instrument named kit lot 241 for it; stored with no kit lot.");
}

} // namespace
