// The worklist display told by the store that the instrument changed entries: the rows of those
// entries are read anew, the others stay as they were read.
#include "WorklistDisplayFixture.h"

#include "components/InstrumentSystem.h"
#include "controls/ControlsTestHelpers.h"
#include "platform/store/SqlQuery.h"

using namespace ControlsTest;

namespace {

class WorklistDisplayStatusesTest : public WorklistDisplayFixture
{
protected:
    void SetUp() override
    {
        WorklistDisplayFixture::SetUp();
        m_first = StorePatient(1, QStringLiteral("A1"), QStringLiteral("Smith"));
        m_second = StorePatient(2, QStringLiteral("A2"), QStringLiteral("Jones"));
        m_verifier = StoreVerifier(3, QStringLiteral("V3"), QStringLiteral("L9"), 'A');
        m_control = StoreControl(4, QStringLiteral("THYROID"), QStringLiteral("TH2411"), 2);
        OpenDisplay();
    }

    // The instrument starts the entry with these tests, as the store records them.
    void Start(qint32 lKey, const QStringList &tests)
    {
        SetSampleStatus(lKey, 1);
        for (const QString &test : tests)
            AddTest(lKey, test, QStringLiteral("241"), QStringLiteral("2"));
    }

    void Announce(const QList<qint32> &entries)
    {
        QVariantList data;
        for (const qint32 entry : entries)
            data.append(entry);
        EXPECT_TRUE(Display().OnPublisherEvent(ResultDataEvent::WorklistStatuses, data));
        DrainEvents();
    }

    // The rows as the display lists them once it reads the whole worklist.
    QStringList RowsReadWhole()
    {
        ActivateAgain();
        return Rows();
    }

    QString SelectedText() const
    {
        const ListItem *row = Display().mlstDisplay.SelectedItem();
        return row ? row->Text() + QLatin1Char('|') + row->SubItems(frmWorklistDisplay::TestColumn)
                   : QString();
    }

    qint32 m_first = 0;
    qint32 m_second = 0;
    qint32 m_verifier = 0;
    qint32 m_control = 0;
};

// Only the entry announced is read anew: another entry changed on the side keeps the row it was
// read with until the list is read again, and the chosen row stays chosen.
TEST_F(WorklistDisplayStatusesTest, TheEntryAnnouncedShowsItsTestsAndTheOthersStay)
{
    ClickRow(3);
    const QStringList before = Rows();
    Start(m_first, {QStringLiteral("TSH"), QStringLiteral("FT4")});
    SqlQuery(database(), QStringLiteral("UPDATE PatWL SET PatWL_AccNum = 'CHANGED'"
                                        " WHERE PatWL_WorklistID = :id"))
        .bind(QStringLiteral(":id"), m_second)
        .exec();

    Announce({m_first});

    const QString inProcess = Text(256);
    QStringList expected = before;
    expected.replace(0, QStringLiteral("001|P|A1|Smith|TSH|  1|241|") + inProcess);
    expected.insert(1, QStringLiteral("001|P|A1|Smith|FT4|  1|241|") + inProcess);
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(SelectedText(), QStringLiteral("003|"));
    EXPECT_TRUE(RowsReadWhole().contains(QStringLiteral("002|P|CHANGED|Jones||  1||") + Text(399)));
}

// Announcements one after another, a test's status changing, an entry started with its tests and
// one announced twice: the list ends as a reading of the whole worklist shows it, in the order
// of the chosen column.
TEST_F(WorklistDisplayStatusesTest, SeveralAnnouncementsEndAsAReadingOfTheWholeWorklist)
{
    emit Display().SSpnlSortChoice[frmWorklistDisplay::KindColumn].Click();
    DrainEvents();
    ClickRow(3);
    ASSERT_EQ(SelectedText(), QStringLiteral("002|"));

    Start(m_verifier, {QStringLiteral("TSH")});
    Announce({m_verifier});
    Start(m_first, {QStringLiteral("FT3"), QStringLiteral("PSA")});
    Announce({m_first, m_verifier});
    SqlQuery(database(), QStringLiteral("UPDATE WorklistTests SET WorklistTests_Status = '12'"
                                        " WHERE WorklistTests_WorklistID = :id"))
        .bind(QStringLiteral(":id"), m_verifier)
        .exec();
    Announce({m_verifier});

    const QStringList announced = Rows();
    EXPECT_EQ(SelectedText(), QStringLiteral("002|"));
    EXPECT_TRUE(announced.contains(QStringLiteral("003|V|V3||TSH|  1|241|") + Text(216)))
        << announced.join('\n').toStdString();
    EXPECT_EQ(announced, RowsReadWhole());
}

// An entry that left the worklist and one added meanwhile, both announced, leave the list and
// join it in their places; a row the operator deleted here stays gone whatever is announced
// after.
TEST_F(WorklistDisplayStatusesTest, EntriesGoneOrAddedMeanwhileLeaveOrJoinTheList)
{
    const qint32 added = StorePatient(7, QStringLiteral("A7"), QStringLiteral("Brown"));
    Start(added, {QStringLiteral("TSH")});
    TakeOffWorklist(WorklistKind::Patient, m_second);

    Announce({m_second, added});

    QStringList announced = Rows();
    EXPECT_FALSE(announced.join('\n').contains(QStringLiteral("A2")));
    EXPECT_TRUE(announced.contains(QStringLiteral("007|P|A7|Brown|TSH|  1|241|") + Text(256)))
        << announced.join('\n').toStdString();
    EXPECT_EQ(announced, RowsReadWhole());

    ClickRow(1);
    ASSERT_EQ(SelectedText(), QStringLiteral("001|"));
    ClickOn(Display().SScmdDelete);
    DrainEvents();
    Start(m_control, {QStringLiteral("TSH")});
    Announce({m_control});

    announced = Rows();
    EXPECT_FALSE(announced.join('\n').contains(QStringLiteral("A1"))) << "the deleted row";
    EXPECT_EQ(announced, RowsReadWhole());
}

} // namespace
