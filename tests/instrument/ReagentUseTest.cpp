/*
 * Tests of ReagentUse, which keeps the instrument's reagent positions from the REAGENT, KIT and
 * UNLOAD lines passed to Sent, and of KeptReagents, which reads and writes a file of reagent
 * lines. Use picks a position that can give a planned test, counts down its TESTS and returns
 * either the position's colour, kit lot and counted line, or a status and remark. KeptLines, Keep
 * and Restored carry counted-down lines over to a new ReagentUse. KitReports and AsRegistryMakesIt
 * restate a pack's KIT line from a kit registry and stay silent once the same state has been sent.
 */
#include "platform/instrument/ReagentUse.h"
#include "components/InstrumentRun.h"
#include "platform/instrument/KeptReagents.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fixed day, so the expiry cases do not depend on the clock: a kit expiring on this day still
// gives tests, while one that expired the day before is refused.
const QDate Today(2026, 12, 15);
// Position 1, two tests left, kit lot 241 as the last number of LOT1; its colour 0xFF00 shows as
// 65280 in Used1.
const QString Tsh1 = QStringLiteral("REAGENT 1 TEST=1 NAME=TSH COLOR=0xFF00 TESTS=2 "
                                    "LOT1=4711/207/412/241");
// Position 3 with nine tests of kit lot 242, which is adjusted in Tsh, so it can take over when
// position 1 is empty.
const QString Tsh3 = QStringLiteral("REAGENT 3 TEST=1 NAME=TSH COLOR=0xFFFF TESTS=9 "
                                    "LOT1=4713/208/413/242");

// TSH as the workstation plans it: kit lots 241 and 242 registered and adjusted, 243
// registered and never adjusted.
PlannedTest Tsh()
{
    PlannedTest test;
    test.TestName = QStringLiteral("TSH");
    // The test's own KitLot is 243, the unadjusted lot; TshAdjustor relies on it being the last
    // entry of KitLots.
    test.KitLot = 243;
    // The last field of each entry is what the comment above calls adjusted: true for 241 and 242,
    // false for 243.
    test.KitLots = {
        {1, 241, 0, 0, 1, 0, true}, {2, 242, 0, 0, 1, 0, true}, {3, 243, 0, 0, 1, 0, false}};
    return test;
}

// An adjustor of TSH kit lot 243: its own lot only.
PlannedTest TshAdjustor()
{
    PlannedTest test = Tsh();
    // Only lot 243 is left, so an adjustor built from it knows no other lot.
    test.KitLots = {test.KitLots.last()};
    return test;
}

// What Use gave: the position's colour, the pack's kit lot and count, or the status and remark
// of a test not run.
QString Outcome(ReagentUse &reagents, const PlannedTest &test = Tsh(), bool bAdjusting = false)
{
    // Use returns a variant. A Taken outcome is formatted with the reagent line as counted down by
    // this use, and anything else is read as Lacking.
    const auto outcome = reagents.Use(test, bAdjusting, Today);
    if (const auto *taken = std::get_if<ReagentUse::Taken>(&outcome))
        return QStringLiteral("colour %1, lot %2: %3")
            .arg(taken->color)
            .arg(taken->kitLot)
            .arg(taken->reagentLine);
    // std::get throws if the outcome is neither alternative, which fails the test rather than
    // producing an outcome string.
    const auto &lacking = std::get<ReagentUse::Lacking>(outcome);
    return QStringLiteral("status %1: %2").arg(lacking.status).arg(lacking.remark);
}

struct UseCase
{
    const char *name;
    QStringList sent;
    // Three uses show both the countdown and what follows it; for example, Tsh1 gives TESTS 1,
    // then 0, then NoneLeft.
    QStringList outcomes; // of three uses of TSH in a row
};

void PrintTo(const UseCase &c, std::ostream *out)
{
    *out << c.name;
}

class ReagentUseCases : public testing::TestWithParam<UseCase>
{};

TEST_P(ReagentUseCases, ATestComesFromTheFirstPositionThatCanGiveIt)
{
    ReagentUse reagents;
    for (const QString &line : GetParam().sent)
        reagents.Sent(line);
    QStringList outcomes;
    // Every use goes through Outcome's defaults: a patient's TSH from Tsh(), not adjusting, judged
    // on Today.
    for (int use = 0; use < 3; ++use)
        outcomes.append(Outcome(reagents));
    EXPECT_EQ(outcomes, GetParam().outcomes);
}

// The %1 slot is the TESTS count left after each use.
const QString Used1 = QStringLiteral("colour 65280, lot 241: REAGENT 1 TEST=1 NAME=TSH "
                                     "COLOR=0xFF00 TESTS=%1 LOT1=4711/207/412/241");
const QString Used3 = QStringLiteral("colour 65535, lot 242: REAGENT 3 TEST=1 NAME=TSH "
                                     "COLOR=0xFFFF TESTS=%1 LOT1=4713/208/413/242");
const QString Unregistered = QStringLiteral("status 14: Kit lot 250 of TSH not registered");
const QString NeverAdjusted = QStringLiteral("status 15: Kit lot 243 of TSH never adjusted");

// The message with another kit lot, its LOT1 ending the line.
QString OfLot(const QString &sLine, qint32 lKitLot)
{
    // The $ anchor replaces only the last /number of the line. In Tsh1 that is LOT1's kit lot, but
    // on a line ending in LOT2 it would be LOT2's.
    return QString(sLine).replace(QRegularExpression(QStringLiteral("/\\d+$")),
                                  QStringLiteral("/%1").arg(lKitLot));
}
const QString NoneLeft = QStringLiteral("status 12: No tests left of TSH");
const QString Expired = QStringLiteral("status 13: Reagent kit expired");

// In TheNextPositionWhenTheFirstRunsOut, position 3 is sent first, yet position 1 is used until it
// is empty, so the position number decides and not the order of sending. In
// APackOfAnotherRegisteredLotRunsInstead, position 1 holds unregistered lot 250 and position 3
// holds unadjusted lot 243, so position 5 with lot 242 runs, counting 3 down to 0.
INSTANTIATE_TEST_SUITE_P(
    Positions, ReagentUseCases,
    testing::Values(
        UseCase{"CountedDownThenRunOut", {Tsh1}, {Used1.arg(1), Used1.arg(0), NoneLeft}},
        UseCase{"TheNextPositionWhenTheFirstRunsOut",
                {Tsh3, Tsh1},
                {Used1.arg(1), Used1.arg(0), Used3.arg(8)}},
        UseCase{"NotLoaded",
                {QStringLiteral("REAGENT 2 TEST=2 NAME=FT4 COLOR=14 TESTS=5 LOT1=1/1/1/1")},
                {QStringLiteral("status 12: TSH not loaded"),
                 QStringLiteral("status 12: TSH not loaded"),
                 QStringLiteral("status 12: TSH not loaded")}},
        UseCase{"UnloadedAgain",
                {Tsh1, QStringLiteral("UNLOAD 1")},
                {QStringLiteral("status 12: TSH not loaded"),
                 QStringLiteral("status 12: TSH not loaded"),
                 QStringLiteral("status 12: TSH not loaded")}},
        UseCase{"KitInExpiredMode",
                {QStringLiteral("KIT 4711 MODE=13 EXP=2027-01-31"), Tsh1},
                {Expired, Expired, Expired}},
        UseCase{"KitPastItsExpiryThoughItsModeSaysAdjusted",
                {QStringLiteral("KIT 4711 MODE=10 EXP=2026-12-14"), Tsh1},
                {Expired, Expired, Expired}},
        UseCase{"KitExpiringToday",
                {QStringLiteral("KIT 4711 MODE=10 EXP=2026-12-15"), Tsh1},
                {Used1.arg(1), Used1.arg(0), NoneLeft}},
        UseCase{"AnExpiredKitIsPassedOver",
                {QStringLiteral("KIT 4711 MODE=13"), Tsh1, Tsh3},
                {Used3.arg(8), Used3.arg(7), Used3.arg(6)}},
        UseCase{"ASecondLotThatExpiredSpoilsThePosition",
                {QStringLiteral("KIT 9 MODE=13"), Tsh1 + QStringLiteral(" LOT2=9/1/1/1")},
                {Expired, Expired, Expired}},
        UseCase{"UncountedGivesWithoutAMessage",
                {QStringLiteral("REAGENT 4 TEST=1 NAME=TSH COLOR=7 LOT1=4711/207/412/241")},
                {QStringLiteral("colour 7, lot 241: "), QStringLiteral("colour 7, lot 241: "),
                 QStringLiteral("colour 7, lot 241: ")}},
        UseCase{"APackOfALotNotRegistered",
                {OfLot(Tsh1, 250)},
                {Unregistered, Unregistered, Unregistered}},
        UseCase{"APackOfALotNeverAdjusted",
                {OfLot(Tsh1, 243)},
                {NeverAdjusted, NeverAdjusted, NeverAdjusted}},
        UseCase{"ALotThatCannotRunSaysSoBeforeAnExpiredKit",
                {QStringLiteral("KIT 4713 MODE=13"), Tsh3, OfLot(Tsh1, 250)},
                {Unregistered, Unregistered, Unregistered}},
        UseCase{"APackOfAnotherRegisteredLotRunsInstead",
                {OfLot(Tsh1, 250), OfLot(QString(Tsh3).replace("TESTS=9", "TESTS=1"), 243),
                 QStringLiteral("REAGENT 5 TEST=1 NAME=TSH COLOR=5 TESTS=3 LOT1=1/1/1/242")},
                {QStringLiteral("colour 5, lot 242: REAGENT 5 TEST=1 NAME=TSH COLOR=5 TESTS=2 "
                                "LOT1=1/1/1/242"),
                 QStringLiteral("colour 5, lot 242: REAGENT 5 TEST=1 NAME=TSH COLOR=5 TESTS=1 "
                                "LOT1=1/1/1/242"),
                 QStringLiteral("colour 5, lot 242: REAGENT 5 TEST=1 NAME=TSH COLOR=5 TESTS=0 "
                                "LOT1=1/1/1/242")}}),
    [](const testing::TestParamInfo<UseCase> &info) { return std::string(info.param.name); });

// An adjustor adjusts its own kit lot: it runs from a pack of that lot, adjusted or not, and
// from no other.
TEST(ReagentUseTest, AnAdjustorRunsFromAPackOfItsOwnLotOnly)
{
    ReagentUse reagents;
    reagents.Sent(Tsh1);
    // Position 1 holds lot 241, so the adjustor of lot 243 is refused with status 14 and a remark
    // naming both lots.
    EXPECT_EQ(Outcome(reagents, TshAdjustor(), true),
              "status 14: Kit lot 241 of TSH loaded, the adjustor is of kit lot 243");
    // Position 3 now holds lot 243, which the adjustor may use although it was never adjusted; its
    // TESTS go from 9 to 8.
    reagents.Sent(OfLot(Tsh3, 243));
    EXPECT_EQ(Outcome(reagents, TshAdjustor(), true),
              "colour 65535, lot 243: REAGENT 3 TEST=1 NAME=TSH COLOR=0xFFFF TESTS=8 "
              "LOT1=4713/208/413/243");
    // The patient's test still passes over position 3, because lot 243 is unadjusted, and takes
    // position 1.
    EXPECT_EQ(Outcome(reagents), Used1.arg(1)) << "a patient's test takes no unadjusted lot";
}

TEST(ReagentUseTest, AKeptCountGoesOnForTheSamePackOnceAndOnlyThere)
{
    ReagentUse before;
    before.Sent(Tsh3);
    before.Use(Tsh(), false, Today);
    // KeptLines gives the counted-down line of each position, which here is Tsh3 with 8 tests
    // left.
    const QStringList kept = before.KeptLines();
    ASSERT_EQ(kept, QStringList{QString(Tsh3).replace("TESTS=9", "TESTS=8")});

    ReagentUse after;
    after.Keep(kept);
    // A line for another position comes back unchanged and leaves the kept line waiting.
    EXPECT_EQ(after.Restored(Tsh1), Tsh1) << "another position";
    EXPECT_EQ(after.KeptLines(), (QStringList{kept[0]})) << "not loaded again yet";
    // The first load of the same position with the same lots gets its kept count back. A second
    // load of that position is treated as a new pack and keeps its own count.
    EXPECT_EQ(after.Restored(Tsh3), kept[0]);
    EXPECT_EQ(after.Restored(Tsh3), Tsh3) << "a later load of the position is a new pack";
    EXPECT_EQ(after.Restored(QStringLiteral("STATE Running")), QStringLiteral("STATE Running"));

    ReagentUse newPack;
    newPack.Keep(kept);
    const QString otherLot = QString(Tsh3).replace("4713/208", "4714/209");
    // Keep was called afresh, but a different kit on position 3 is a new pack, so the line sent is
    // returned as it is.
    EXPECT_EQ(newPack.Restored(otherLot), otherLot);
}

// The kit registry of the kit report cases: TSH 241 registered and adjusted, due in a week;
// 242 replaced (no longer registered); 243 registered and never adjusted; 244 registered and
// expired yesterday. The registry holds no lot 250.
QList<RegistryKitLot> TshRegistry()
{
    const QDateTime adjusted(QDate(2026, 12, 1), QTime(7, 42));
    const QDate inDate(2027, 11, 30);
    // The fields after the lot are, in order: registered, in-date, last adjustment and due time,
    // where the due time is 21 days after the adjustment. Lot 244's in-date is the day before
    // Today, which makes it expired.
    return {
        {QStringLiteral("TSH"), 241, {true, inDate, adjusted, adjusted.addDays(21), false}},
        {QStringLiteral("TSH"), 242, {false, inDate, adjusted, adjusted.addDays(21), false}},
        {QStringLiteral("TSH"), 243, {true, inDate, {}, {}, false}},
        {QStringLiteral("TSH"), 244, {true, Today.addDays(-1), adjusted, {}, false}},
    };
}

const QDateTime ReportedAt(Today, QTime(10, 0));

struct KitReportCase
{
    const char *name;
    QStringList sent; // after position 3 loaded with a TSH pack of kit 4713
    qint32 lot;       // the pack's kit lot
    QStringList reports;
};

void PrintTo(const KitReportCase &c, std::ostream *out)
{
    *out << c.name;
}

class KitReportCases : public testing::TestWithParam<KitReportCase>
{};

// Whatever the message file said of a pack's kit, it is reported as the registry makes it; a
// report that would say what was said last is not sent again.
TEST_P(KitReportCases, APacksKitIsReportedAsTheRegistryMakesIt)
{
    const KitReportCase &c = GetParam();
    ReagentUse reagents;
    for (const QString &line : c.sent)
        reagents.Sent(line);
    // The pack is loaded after the lines of the case, so the KIT line those lines carry describes
    // this pack's kit 4713.
    reagents.Sent(OfLot(Tsh3, c.lot));
    const QStringList reports = reagents.KitReports(TshRegistry(), ReportedAt);
    EXPECT_EQ(reports, c.reports);
    // Feeding the reports back records them as the last thing said, so a second KitReports with
    // the same registry and time has nothing new to say.
    for (const QString &report : reports)
        reagents.Sent(report);
    EXPECT_TRUE(reagents.KitReports(TshRegistry(), ReportedAt).isEmpty()) << "said once";
}

// For lot 250, which is not in the registry, the EXP already given is kept, and the mode follows
// it: 14 while it is in date, 13 once it has passed Today. In TheSameWrittenOtherwise, times
// written without seconds compare equal to the registry's, so nothing is sent.
INSTANTIATE_TEST_SUITE_P(
    Registry, KitReportCases,
    testing::Values(
        KitReportCase{"Adjusted",
                      {QStringLiteral("KIT 4713 MODE=13 EXP=2026-01-01")},
                      241,
                      {QStringLiteral("KIT 4713 MODE=10 EXP=2027-11-30 LASTADJ=2026-12-01T07:42:00"
                                      " DUE=2026-12-22T07:42:00")}},
        KitReportCase{"Replaced",
                      {QStringLiteral("KIT 4713 MODE=10 EXP=2027-11-30")},
                      242,
                      {QStringLiteral("KIT 4713 MODE=14 EXP=2027-11-30 LASTADJ=2026-12-01T07:42:00"
                                      " DUE=2026-12-22T07:42:00")}},
        KitReportCase{
            "NeverAdjusted", {}, 243, {QStringLiteral("KIT 4713 MODE=15 EXP=2027-11-30")}},
        KitReportCase{"Expired",
                      {QStringLiteral("KIT 4713 MODE=10 EXP=2028-01-01")},
                      244,
                      {QStringLiteral("KIT 4713 MODE=13 EXP=2026-12-14"
                                      " LASTADJ=2026-12-01T07:42:00")}},
        KitReportCase{"UnknownLotInDate",
                      {QStringLiteral("KIT 4713 MODE=10 EXP=2027-05-31")},
                      250,
                      {QStringLiteral("KIT 4713 MODE=14 EXP=2027-05-31")}},
        KitReportCase{"UnknownLotExpired",
                      {QStringLiteral("KIT 4713 MODE=10 EXP=2026-12-14")},
                      250,
                      {QStringLiteral("KIT 4713 MODE=13 EXP=2026-12-14")}},
        KitReportCase{"AlreadyAsTheRegistryMakesIt",
                      {QStringLiteral("KIT 4713 MODE=15 EXP=2027-11-30")},
                      243,
                      {}},
        KitReportCase{"TheSameWrittenOtherwise",
                      {QStringLiteral("KIT 4713 MODE=10 EXP=2027-11-30 LASTADJ=2026-12-01T07:42"
                                      " DUE=2026-12-22T07:42")},
                      241,
                      {}}),
    [](const testing::TestParamInfo<KitReportCase> &info) { return std::string(info.param.name); });

// A pack's second kit is judged by its own lot; a kit no pack holds is left as it was said, and
// so is a replayed KIT line of it.
TEST(ReagentUseTest, EachKitOfAPackIsReportedByItsOwnLotAndOthersAsTheyWereSaid)
{
    ReagentUse reagents;
    reagents.Sent(QStringLiteral("KIT 99 MODE=10 EXP=2027-01-31"));
    reagents.Sent(QStringLiteral("REAGENT 2 TEST=1 NAME=TSH COLOR=1 LOT1=4711/1/1/241"
                                 " LOT2=4712/1/1/243"));
    // KIT 99 belongs to no pack and is not reported; each of the pack's two kits is reported from
    // its own lot, 241 and 243.
    const QStringList reports = reagents.KitReports(TshRegistry(), ReportedAt);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("KIT 4711 MODE=10 ")))
        << reports[0].toStdString();
    EXPECT_EQ(reports[1], QStringLiteral("KIT 4712 MODE=15 EXP=2027-11-30"));

    const QString other = QStringLiteral("KIT 99 MODE=13 EXP=2026-01-31");
    // A line for a kit that no pack holds is returned exactly as it was given, even though its
    // mode and date are stale.
    EXPECT_EQ(reagents.AsRegistryMakesIt(other, TshRegistry(), ReportedAt), other);
    EXPECT_EQ(
        reagents.AsRegistryMakesIt(QStringLiteral("KIT 4712 MODE=10"), TshRegistry(), ReportedAt),
        reports[1]);
}

class KeptReagentsTest : public testing::Test
{
protected:
    // The helper rewrites kept.txt on each call and returns its path. EXPECT is used instead of
    // ASSERT because an ASSERT cannot stop a function that returns a value.
    QString Write(const QByteArray &content) const
    {
        QFile file(m_dir.filePath(QStringLiteral("kept.txt")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    QTemporaryDir m_dir;
};

TEST_F(KeptReagentsTest, WrittenLinesReadBackAndAMissingFileKeepsNothing)
{
    QString problem;
    const QString path = m_dir.filePath(QStringLiteral("new/kept.txt"));
    // A missing file, even one in a directory that does not exist yet, reads as an empty list and
    // not as a failure.
    EXPECT_EQ(KeptReagents::Read(path, &problem), QStringList());
    // Write creates the missing directory, since reading the same path afterwards gives both lines
    // back.
    ASSERT_TRUE(KeptReagents::Write(path, {Tsh1, Tsh3}, &problem)) << problem.toStdString();
    EXPECT_EQ(KeptReagents::Read(path, &problem), (QStringList{Tsh1, Tsh3}));
    // CRLF line ends and blank lines are dropped on reading.
    EXPECT_EQ(KeptReagents::Read(Write(Tsh1.toUtf8() + "\r\n\r\n"), &problem), QStringList{Tsh1});
}

TEST_F(KeptReagentsTest, AFileWithAnythingElseIsRefusedWhole)
{
    const QByteArray good = Tsh1.toUtf8() + '\n';
    // Each bad content is one good line followed by something unfit, or a single 70 KiB line of x.
    // Read returns nullopt and sets problem, so the good line is lost as well.
    for (const QByteArray &bad :
         {good + "STATE Running\n", good + Tsh1.toUtf8(),
          good + "REAGENT 13 TEST=1 NAME=X COLOR=1 "
                 "LOT1=1/1/1/1\n",
          good + "REAGENT 2 TEST=1 COLOR=1\n", good + "\xff\xfe\n", QByteArray(70 * 1024, 'x')}) {
        QString problem;
        EXPECT_EQ(KeptReagents::Read(Write(bad), &problem), std::nullopt) << bad.left(80).data();
        EXPECT_FALSE(problem.isEmpty());
    }
}

} // namespace
