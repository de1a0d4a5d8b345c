/*
 * Checks that the shipped resources agree with the seeded database. SetUp reads three things from
 * the fresh store: each catalogue test's name and id, the registered kit lots for each test name,
 * and the shipped laboratory day. ScenarioStart loads the simulator's default scenario, moves its
 * dates to that day, and parses the lines before its loop. The first test replays those lines into
 * a ReagentUse, then has it take a reagent for every catalogue test and compares the lot it picks
 * with the registered one. The second test registers each listed bar code line through KitCollab
 * and compares the tests it yields with the catalogue.
 */
#include "components/ComponentRegistry.h"
#include "components/InstrumentRun.h"
#include "components/KitData.h"
#include "platform/instrument/InstrumentMessage.h"
#include "platform/instrument/ReagentUse.h"
#include "platform/instrument/SimulatorScript.h"
#include "platform/store/SqlQuery.h"
#include "support/StoreFixture.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

// What ships must agree with itself: the catalogue a fresh database is seeded with, the
// simulator's default scenario and the kit bar codes listed for typing.

namespace {

const QString ResourceDir = QStringLiteral(TESSARYN_RESOURCE_DIR);

// One registered kit lot row as SetUp reads it; adjusted holds whether KitLots_LastAdjustment is
// not empty.
struct KitLot
{
    qint32 lot = 0;
    qint32 testLot = 0;
    qint32 reagentLot = 0;
    QString expiration;
    bool adjusted = false;
};

class ShippedCatalogueTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        SqlQuery tests(database(), QStringLiteral("SELECT Tests_Name, Tests_ID FROM Tests"));
        tests.exec();
        // Keyed by name, so if two tests shared a name, the id read last would be kept.
        while (tests.next())
            m_testIds.insert(tests.value<QString>(0), tests.value<qint32>(1));
        SqlQuery lots(database(),
                      QStringLiteral("SELECT Tests_Name, KitLots_LotNumber, KitLots_TestLot,"
                                     " KitLots_ReagentLot, KitLots_Expiration,"
                                     " KitLots_LastAdjustment <> '' FROM KitLots"
                                     " JOIN Tests ON Tests_ID = KitLots_TestsID"
                                     " WHERE KitLots_Registered = 1"));
        lots.exec();
        // A multi-hash keeps every registered lot of a test; the first test then expects exactly
        // one each.
        while (lots.next())
            m_kitLots.insert(lots.value<QString>(0),
                             {lots.value<qint32>(1), lots.value<qint32>(2), lots.value<qint32>(3),
                              lots.value<QString>(4), lots.value<bool>(5)});
        SqlQuery day(database(), QStringLiteral("SELECT ShippedDates_Day FROM ShippedDates"));
        day.exec();
        // Only the first row is read; with no row the day stays an invalid QDate, which the first
        // test asserts against.
        if (day.next())
            m_laboratoryDay = QDate::fromString(day.value<QString>(0), Qt::ISODate);
    }

    // The instrument's start in the scenario, dated as the simulator dates it for this
    // laboratory: its lines before the loop mark.
    QList<InstrumentMessage> ScenarioStart() const
    {
        SimulatorScript script =
            SimulatorScript::Load(ResourceDir + QStringLiteral("/simulator/default-scenario.msg"));
        script.MoveDatesTo(m_laboratoryDay);
        QList<InstrumentMessage> messages;
        // Only entries before LoopStart are parsed, so the repeating part of the script is left
        // out.
        for (qsizetype i = 0; i < script.LoopStart(); ++i)
            messages.append(InstrumentMessage::Parse(script.Entries()[i].message));
        return messages;
    }

    QHash<QString, qint32> m_testIds;
    QMultiHash<QString, KitLot> m_kitLots;
    // The first start of the fresh database, which the shipped dates count from.
    QDate m_laboratoryDay;
};

TEST_F(ShippedCatalogueTest, TheScenarioLoadsEveryCatalogueTestFromARegisteredKitLot)
{
    ASSERT_EQ(m_testIds.size(), 8);
    ReagentUse reagents;
    QHash<qint32, QString> kitExpiries;
    for (const InstrumentMessage &message : ScenarioStart()) {
        // Every start line, whatever its keyword, goes to ReagentUse before the keyword checks
        // below.
        reagents.Sent(message.Line());
        if (message.Keyword() == QLatin1String("KIT"))
            kitExpiries.insert(message.IntArg(0), message.Text(QStringLiteral("EXP")));
        if (message.Keyword() != QLatin1String("REAGENT"))
            continue;
        const QString test = message.Text(QStringLiteral("NAME"));
        EXPECT_TRUE(m_testIds.contains(test))
            << "a reagent of no catalogue test: " << message.Line().toStdString();
        EXPECT_EQ(message.Int(QStringLiteral("TEST"), 0), m_testIds.value(test))
            << test.toStdString();
    }

    ASSERT_TRUE(m_laboratoryDay.isValid());
    for (auto test = m_testIds.cbegin(); test != m_testIds.cend(); ++test) {
        const std::string name = test.key().toStdString();
        PlannedTest planned;
        planned.TestName = test.key();
        for (const KitLot &lot : m_kitLots.values(test.key()))
            planned.KitLots.append({0, lot.lot, lot.testLot, lot.reagentLot, 1, 0, lot.adjusted});
        // A day after the first start: every shipped kit is in date but the one shipped expired.
        const auto outcome = reagents.Use(planned, false, m_laboratoryDay.addDays(1));
        const auto *taken = std::get_if<ReagentUse::Taken>(&outcome);
        // The streamed message is built only when the assert fails, that is when the outcome holds
        // Lacking, so std::get reads a held alternative.
        ASSERT_TRUE(taken) << name << ": "
                           << std::get<ReagentUse::Lacking>(outcome).remark.toStdString();
        const ReagentLotItem lot =
            InstrumentMessage::Parse(taken->reagentLine).Lot(QStringLiteral("LOT1"));
        const QList<KitLot> registered = m_kitLots.values(test.key());
        ASSERT_EQ(registered.size(), 1) << name;
        EXPECT_EQ(lot.KitLot, registered[0].lot) << name;
        EXPECT_EQ(lot.AssayLot, registered[0].testLot) << name;
        EXPECT_EQ(lot.ReagentLot, registered[0].reagentLot) << name;
        // Compared as text: the kit's EXP in the scenario against KitLots_Expiration.
        EXPECT_EQ(kitExpiries.value(lot.KitID), registered[0].expiration) << name;
        // The kit search finds it: its lot field holds three digits.
        EXPECT_LE(registered[0].lot, 999) << name;
        EXPECT_TRUE(New<KitCollab>()->FindKit(test.key(), registered[0].lot)) << name;
    }
}

TEST_F(ShippedCatalogueTest, EveryListedKitBarcodeRegistersForItsTest)
{
    QFile file(ResourceDir + QStringLiteral("/kits/barcodes.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto kits = New<KitCollab>();
    QStringList registeredTests;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields =
            line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        ASSERT_EQ(fields.size(), 5) << line.toStdString();
        // Fields 1 to 4 are the four codes of one kit, checked at positions 0 to 3; field 0 is the
        // test name.
        for (qint16 position = 0; position < 4; ++position)
            EXPECT_EQ(kits->CheckBarcode(fields[position + 1], position),
                      KitBarcodeResult::Accepted)
                << line.toStdString() << " code " << position;
        ASSERT_TRUE(kits->Save()) << line.toStdString();
        EXPECT_EQ(kits->CurrentKit().TestName, fields[0]);
        registeredTests.append(fields[0]);
    }
    registeredTests.sort();
    QStringList catalogue = m_testIds.keys();
    catalogue.sort();
    // Both lists are sorted, so order does not matter, but a test listed twice or missing makes
    // them differ.
    EXPECT_EQ(registeredTests, catalogue);
}

} // namespace
