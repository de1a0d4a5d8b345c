/*
 * Exercises the LIS screen's data layer without the form. A LISScreenDAWrapper opens the settings,
 * sample, result, test and order tables, and record objects attached to its recordsets read
 * whichever row the wrapper has positioned. Every read follows the same order: a requery or Find
 * on the wrapper, then reads through an attached record object, then MoveNext to advance. The
 * tests cover which results a selection lists, how one result reads, when orders stop pending,
 * tagging and clearing, and name lookups by sample and test.
 */
#include "LISScreenFixture.h"

#include "components/ComponentRegistry.h"
#include "components/LISScreenData.h"

#include <gtest/gtest.h>

namespace {

// A fixed day keeps the selection bounds the same whatever date the tests run on.
const QDate Day(2026, 3, 14);

QDateTime At(int hour, int minute)
{
    return QDateTime(Day, QTime(hour, minute));
}

class LISScreenDataTest : public LISScreenFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that the database and store exist. Every table is then
        // opened before the result and order records attach to the wrapper's recordsets.
        LISScreenFixture::SetUp();
        m_wrapper = New<LISScreenDAWrapper>();
        m_result = New<LISScreenResult>();
        m_order = New<LISScreenLISTest>();
        for (const qint32 table : {LISScreenTable::Settings, LISScreenTable::ControlSamples,
                                   LISScreenTable::PatientSamples, LISScreenTable::Results,
                                   LISScreenTable::Tests, LISScreenTable::Orders})
            m_wrapper->Open(table);
        m_result->Attach(m_wrapper->Recordsets());
        m_order->Attach(m_wrapper->Recordsets());
    }

    void SetCreated(qint32 resultID, const QDateTime &time)
    {
        // The time is written as UTC ISO text with milliseconds, so 10:00 local time on the fixed
        // day is stored as that instant converted to UTC.
        Execute(QStringLiteral("UPDATE Results SET Res_TimeCreated = '%1' WHERE Res_ID = %2")
                    .arg(time.toUTC().toString(Qt::ISODateWithMs))
                    .arg(resultID));
    }

    // Collects the Res_IDs a selection lists, in recordset order. A requery that returns false, as
    // it does once every result is cleared, gives an empty list.
    QList<qint32> Selected(const LISResultSelection &selection)
    {
        QList<qint32> keys;
        if (!m_wrapper->RequeryResults(selection))
            return keys;
        // The first row is read before moving, because a successful requery already stands on the
        // first row.
        do {
            keys.append(m_result->ResultID());
        } while (m_wrapper->MoveNext(LISScreenTable::Results));
        return keys;
    }

    // Lists the pending orders as "accession|test|name", read in the same way as Selected.
    QStringList PendingOrders()
    {
        QStringList orders;
        if (!m_wrapper->RequeryPendingOrders())
            return orders;
        do {
            // The name reads as last name, a comma and first name, so the orders StoreOrder makes
            // show "HOST, Ann".
            orders.append(m_order->AccessionNum() + u'|' + m_order->TestName() + u'|' +
                          m_order->Name());
        } while (m_wrapper->MoveNext(LISScreenTable::Orders));
        return orders;
    }

    std::shared_ptr<LISScreenDAWrapper> m_wrapper;
    std::shared_ptr<LISScreenResult> m_result;
    std::shared_ptr<LISScreenLISTest> m_order;
};

// Which of three results a selection lists: a patient at 10:00, a control at 11:00 and a
// patient at 10:30 that was cleared from the list.
struct SelectionCase
{
    const char *name;
    // Start time, end time and result types. {1} lists only the patient here, and {2, 4} lists
    // only the control.
    LISResultSelection selection;
    // Whether the patient at 10:00 is expected in the list.
    bool patient;
    // Whether the control at 11:00 is expected in the list.
    bool control;
};

void PrintTo(const SelectionCase &c, std::ostream *out)
{
    *out << c.name;
}

class LISResultSelectionTest : public LISScreenDataTest,
                               public testing::WithParamInterface<SelectionCase>
{};

TEST_P(LISResultSelectionTest, ListsTheResultsNotClearedOfTheRangeAndTypes)
{
    const qint32 patient = StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    const qint32 control = StoreControl();
    const qint32 cleared = StorePatient(QStringLiteral("A2"), QStringLiteral("ROE"), 2.0);
    SetCreated(patient, At(10, 0));
    SetCreated(control, At(11, 0));
    SetCreated(cleared, At(10, 30));
    // The 10:30 result is cleared before any selection, so only the patient and the control can
    // appear. The expected list keeps them in that order.
    EXPECT_EQ(m_wrapper->ClearFromList({cleared}), 1);

    QList<qint32> expected;
    if (GetParam().patient)
        expected.append(patient);
    if (GetParam().control)
        expected.append(control);
    EXPECT_EQ(Selected(GetParam().selection), expected);
}

// Worked case for exactEnds: the start is 10:00 and the end is 11:00, so the patient and the
// control each sit on an end and the cleared result is off the list. Nothing is listed.
INSTANTIATE_TEST_SUITE_P(
    Selections, LISResultSelectionTest,
    testing::Values(SelectionCase{"everyTypeAnyTime", {{}, {}, {1, 2, 3, 4}}, true, true},
                    SelectionCase{"patientsOnly", {{}, {}, {1}}, true, false},
                    SelectionCase{"controlsAndVerifiers", {{}, {}, {2, 4}}, false, true},
                    // Both ends are exclusive: results made exactly at either end are left out.
                    SelectionCase{"exactEnds", {At(10, 0), At(11, 0), {1, 2}}, false, false},
                    SelectionCase{"aroundBoth", {At(9, 59), At(11, 1), {1, 2}}, true, true},
                    // One end alone is no date limit.
                    SelectionCase{"startOnly", {At(10, 45), {}, {1, 2}}, true, true},
                    // No type given is no type condition.
                    SelectionCase{"noType", {{}, {}, {}}, true, true}),
    [](const testing::TestParamInfo<SelectionCase> &info) { return std::string(info.param.name); });

TEST_F(LISScreenDataTest, AResultReadsWithItsTextFlagsAndOrderTime)
{
    const qint32 order = StoreOrder(QStringLiteral("A1"), QStringLiteral("TSH"));
    // The received time is stored as UTC text and must read back as the same UTC instant.
    Execute(QStringLiteral("UPDATE LISOrders SET LISOrders_Received = '2026-02-01T08:00:00.000Z'"
                           " WHERE LISOrders_ID = %1")
                .arg(order));
    // The result is stored after its order, so storing answers the order and leaves MatchOrders
    // nothing to match.
    const qint32 id = StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.25);
    Execute(QStringLiteral("UPDATE Results SET Res_Dilution = 4 WHERE Res_ID = %1").arg(id));
    EXPECT_EQ(m_wrapper->MatchOrders(), 0) << "answered as the result was stored";

    ASSERT_TRUE(m_wrapper->RequeryResults({{}, {}, {1}}));
    EXPECT_EQ(m_result->ResultID(), id);
    EXPECT_EQ(m_result->AccessionNum(), QStringLiteral("A1"));
    EXPECT_EQ(m_result->Dilution(), 4);
    EXPECT_FALSE(m_result->Result().isEmpty());
    // After dilution 4 is set on the row, the flags are expected to carry D.
    EXPECT_TRUE(m_result->Flags().contains(u'D')) << m_result->Flags().toStdString();
    EXPECT_EQ(m_result->OrderRecd(), QDateTime(QDate(2026, 2, 1), QTime(8, 0), Qt::UTC));
    EXPECT_FALSE(m_result->Tagged());
}

// Pending counts through this test go 3, then 2 once the A1 TSH result is stored, then 3 after a
// second A1 TSH order. The C3 order, which comes after its result, raises the count to 4, and
// MatchOrders reports 1 matched and brings it back to 3.
TEST_F(LISScreenDataTest, OrdersWaitUntilAResultOfTheirAccessionAndTestIsStored)
{
    StoreOrder(QStringLiteral("A1"), QStringLiteral("TSH"));
    StoreOrder(QStringLiteral("A1"), QStringLiteral("FT4"));
    StoreOrder(QStringLiteral("B2"), QStringLiteral("TSH"));
    EXPECT_EQ(PendingOrders(),
              (QStringList{QStringLiteral("A1|TSH|HOST, Ann"), QStringLiteral("A1|FT4|HOST, Ann"),
                           QStringLiteral("B2|TSH|HOST, Ann")}));

    // The result answers its order as it is stored.
    StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    EXPECT_EQ(PendingOrders(), (QStringList{QStringLiteral("A1|FT4|HOST, Ann"),
                                            QStringLiteral("B2|TSH|HOST, Ann")}));
    EXPECT_EQ(m_wrapper->MatchOrders(), 0);
    // A later order of the same test waits for a result of its own.
    StoreOrder(QStringLiteral("A1"), QStringLiteral("TSH"));
    EXPECT_EQ(m_wrapper->MatchOrders(), 0);
    EXPECT_EQ(PendingOrders().size(), 3);
    // An order the host sends after a result no order holds is answered by the next match.
    StorePatient(QStringLiteral("C3"), QStringLiteral("ROE"), 2.0);
    StoreOrder(QStringLiteral("C3"), QStringLiteral("TSH"));
    EXPECT_EQ(PendingOrders().size(), 4);
    EXPECT_EQ(m_wrapper->MatchOrders(), 1);
    EXPECT_EQ(PendingOrders().size(), 3);
}

// Tagging goes through the wrapper: Find moves to the key, SetTagged changes the current row, and
// Update writes it. ClearFromList counts only keys still on the list, so 999, which is no result,
// and an already cleared key add nothing. The final count shows that clearing also removes the tag
// from the second result.
TEST_F(LISScreenDataTest, TagsAreWrittenAndClearingCountsOnlyWhatWasOnTheList)
{
    const qint32 first = StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    const qint32 second = StorePatient(QStringLiteral("A2"), QStringLiteral("ROE"), 2.0);
    ASSERT_TRUE(m_wrapper->RequeryResults({{}, {}, {1}}));
    ASSERT_TRUE(m_wrapper->Find(second, LISScreenTable::Results));
    m_result->SetTagged(true);
    m_wrapper->Update(LISScreenTable::Results);
    EXPECT_EQ(rows(QStringLiteral("SELECT Res_ID FROM Results WHERE Res_Tagged = 1")),
              QString::number(second));
    EXPECT_FALSE(m_wrapper->Find(999, LISScreenTable::Results));

    EXPECT_EQ(m_wrapper->ClearFromList({first, second, 999}), 2);
    EXPECT_EQ(m_wrapper->ClearFromList({first}), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Results WHERE Res_ClearedFromLIS = 1"
                                  " AND Res_Tagged = 0")),
              QStringLiteral("2"));
    // With both results cleared, the patient selection finds no row and the requery returns false.
    EXPECT_FALSE(m_wrapper->RequeryResults({{}, {}, {1}}));
}

TEST_F(LISScreenDataTest, NamesAreFoundByTheSampleAndTheTest)
{
    StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    StoreControl();
    // Both sample tables are refreshed after the samples are stored and before any Find in them.
    m_wrapper->Refresh(LISScreenTable::PatientSamples);
    m_wrapper->Refresh(LISScreenTable::ControlSamples);
    ASSERT_TRUE(m_wrapper->RequeryResults({{}, {}, {1, 2}}));
    const auto patient = New<LISScreenPatientSample>();
    const auto control = New<LISScreenControlSample>();
    const auto test = New<LISScreenTest>();
    patient->Attach(m_wrapper->Recordsets());
    control->Attach(m_wrapper->Recordsets());
    test->Attach(m_wrapper->Recordsets());

    // Lookups use the current result's SamplesID and TestID. The patient's sample is found only
    // among patient samples, and the control's only among control samples.
    ASSERT_TRUE(m_wrapper->Find(m_result->SamplesID(), LISScreenTable::PatientSamples));
    EXPECT_EQ(patient->PatientName(), QStringLiteral("DOE"));
    EXPECT_FALSE(m_wrapper->Find(m_result->SamplesID(), LISScreenTable::ControlSamples));
    ASSERT_TRUE(m_wrapper->Find(m_result->TestID(), LISScreenTable::Tests));
    EXPECT_EQ(test->TestName(), QStringLiteral("TSH"));
    // The requery lists the patient's result first, so MoveNext goes on to the control's result.
    ASSERT_TRUE(m_wrapper->MoveNext(LISScreenTable::Results));
    ASSERT_TRUE(m_wrapper->Find(m_result->SamplesID(), LISScreenTable::ControlSamples));
    EXPECT_EQ(control->ControlName(), QStringLiteral("THYROID"));

    patient->Close();
    // Reading through a closed record object throws ComError.
    EXPECT_THROW(patient->PatientName(), ComError);
}

} // namespace
