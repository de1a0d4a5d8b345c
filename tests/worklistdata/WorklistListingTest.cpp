#include "WorklistFixture.h"

#include "components/ComponentRegistry.h"
#include "components/WorklistListing.h"
#include "platform/store/SqlQuery.h"

#include <functional>
#include <ostream>

// One entry of the listing whole, as the record objects present it.
struct WorklistListingEntry
{
    qint32 Kind = 0;
    qint32 PrimaryKey = 0;
    qint32 SampleStatus = 0;
    qint16 SampleCupNum = 0;
    qint16 ManDilFact = 0;
    QString AccNum;
    QString LastName;
    QString FirstName;
    qint32 LinkToSampleID = 0;
    QString ControlName;
    QString AdjustorTestName;
    qint32 AdjustorKitLot = 0;
    QDateTime TimeCreated;
    QList<TestKitInfoItem> Tests;

    bool operator==(const WorklistListingEntry &) const = default;
};

// Failures show the entries field by field.
void PrintTo(const WorklistListingEntry &entry, std::ostream *out)
{
    *out << "kind " << entry.Kind << " key " << entry.PrimaryKey << " status " << entry.SampleStatus
         << " cup " << entry.SampleCupNum << " dil " << entry.ManDilFact << " acc '"
         << entry.AccNum.toStdString() << "' name '" << entry.LastName.toStdString() << ", "
         << entry.FirstName.toStdString() << "' link " << entry.LinkToSampleID << " control '"
         << entry.ControlName.toStdString() << "' adjustor '"
         << entry.AdjustorTestName.toStdString() << "' " << entry.AdjustorKitLot << " created "
         << entry.TimeCreated.toString(Qt::ISODateWithMs).toStdString() << " tests";
    for (const TestKitInfoItem &test : entry.Tests)
        *out << " " << test.TestCode.toStdString() << "/" << test.KitLot.toStdString() << "/"
             << test.Status.toStdString();
}

namespace {

// The entries of a listing as the record objects give them: the catalogue name in the field of
// the entry's kind, the creation time in local time.
QList<WorklistListingEntry> EntriesOf(const WorklistListingBlock &block)
{
    QList<WorklistListingEntry> entries;
    for (const WorklistListingBlock::Entry &listed : block.entries) {
        WorklistListingEntry entry;
        entry.Kind = listed.kind;
        entry.PrimaryKey = listed.primaryKey;
        entry.SampleStatus = listed.sampleStatus;
        entry.SampleCupNum = listed.sampleCupNum;
        entry.ManDilFact = listed.manDilFact;
        entry.AccNum = block.text(listed.accNum);
        entry.LastName = block.text(listed.lastName);
        entry.FirstName = block.text(listed.firstName);
        entry.LinkToSampleID = listed.linkToSampleID;
        (listed.kind == WorklistKind::Adjustor ? entry.AdjustorTestName : entry.ControlName) =
            block.text(listed.catalogueName);
        entry.AdjustorKitLot = listed.adjustorKitLot;
        if (listed.createdValid)
            entry.TimeCreated = QDateTime::fromMSecsSinceEpoch(listed.created, Qt::LocalTime);
        for (const WorklistListingBlock::Test &test : block.testsOf(listed))
            entry.Tests.append(
                {block.text(test.code), block.text(test.kitLot), block.text(test.status)});
        entries.append(entry);
    }
    return entries;
}

QList<WorklistListingEntry> ReadEntries()
{
    return EntriesOf(*New<WorklistListing>()->ReadListing());
}

// How the worklist display would learn an entry from the record objects: the entry's own
// properties, and the control and adjustor names looked up by the keys it holds.
struct WalkedKind
{
    qint32 kind;
    std::function<std::shared_ptr<WorklistCollab>(CollabFactory &)> make;
    std::function<void(WorklistCollab &, WorklistListingEntry &)> readFields;
};

const WalkedKind WalkedKinds[] = {
    {WorklistKind::Patient, [](CollabFactory &factory) { return factory.GetPatWLCollab(); },
     [](WorklistCollab &collab, WorklistListingEntry &entry) {
         auto &patient = dynamic_cast<PatWLCollab &>(collab);
         entry.ManDilFact = patient.ManDilFact();
         entry.AccNum = patient.AccNum();
         entry.LastName = patient.LastName();
         entry.FirstName = patient.FirstName();
         entry.LinkToSampleID = patient.LinkToSampleID();
     }},
    {WorklistKind::Control, [](CollabFactory &factory) { return factory.GetCtlWLCollab(); },
     [](WorklistCollab &collab, WorklistListingEntry &entry) {
         auto &control = dynamic_cast<CtlWLCollab &>(collab);
         entry.ManDilFact = control.ManDilFact();
         const auto lot = New<CtlData>();
         if (lot->Find(control.ControlsID()))
             entry.ControlName = lot->ControlName();
     }},
    {WorklistKind::Adjustor, [](CollabFactory &factory) { return factory.GetAdjWLCollab(); },
     [](WorklistCollab &collab, WorklistListingEntry &entry) {
         auto &adjustor = dynamic_cast<AdjWLCollab &>(collab);
         // Adjustor entries are always written undiluted; their record object does not show it.
         entry.ManDilFact = 1;
         const auto definition = New<AdjData>();
         if (definition->Find(adjustor.AdjustorsID())) {
             entry.AdjustorTestName = definition->TestName();
             entry.AdjustorKitLot = definition->KitLot();
         }
     }},
    {WorklistKind::Verifier, [](CollabFactory &factory) { return factory.GetVerWLCollab(); },
     [](WorklistCollab &collab, WorklistListingEntry &entry) {
         auto &verifier = dynamic_cast<VerWLCollab &>(collab);
         entry.ManDilFact = verifier.ManDilFact();
         entry.AccNum = verifier.AccNum();
     }},
};

class WorklistListingTest : public WorklistFixture
{
protected:
    void SetUp() override
    {
        WorklistFixture::SetUp();
        m_controls = controlLots();
        m_adjustors = adjustorDefinitions();
        ASSERT_GE(m_controls.size(), 2);
        ASSERT_GE(m_adjustors.size(), 4);
    }

    // Adds an entry through its record object and hands back its key.
    static qint32 Add(WorklistCollab &collab, const std::function<void()> &fill)
    {
        collab.AddNew();
        fill();
        collab.Update();
        return collab.PrimaryKey();
    }

    // A worklist of all four kinds added in turn, so that each kind's keys are spread among the
    // others'; some entries started with their tests recorded in turn too, one deleted.
    void fillWorklist()
    {
        const auto patients = factory()->GetPatWLCollab();
        const auto controls = factory()->GetCtlWLCollab();
        const auto adjustors = factory()->GetAdjWLCollab();
        const auto verifiers = factory()->GetVerWLCollab();
        const auto patient = [&](qint16 cup, const char *accession, const char *last,
                                 const char *first, qint16 dilution) {
            return Add(*patients, [&] {
                patients->SetSampleCupNum(cup);
                patients->SetAccNum(QString::fromUtf8(accession));
                patients->SetLastName(QString::fromUtf8(last));
                patients->SetFirstName(QString::fromUtf8(first));
                patients->SetManDilFact(dilution);
            });
        };
        const auto control = [&](qint16 cup, qint32 lot, quint8 level, qint16 dilution) {
            return Add(*controls, [&] {
                controls->SetSampleCupNum(cup);
                controls->SetControlsID(lot);
                controls->SetControlLevel(level);
                controls->SetManDilFact(dilution);
            });
        };
        const auto adjustor = [&](qint16 cup, qint32 definition) {
            return Add(*adjustors, [&] {
                adjustors->SetSampleCupNum(cup);
                adjustors->SetAdjustorsID(definition);
            });
        };
        const auto verifier = [&](qint16 cup, const char *accession, qint16 dilution) {
            return Add(*verifiers, [&] {
                verifiers->SetSampleCupNum(cup);
                verifiers->SetAccNum(QString::fromUtf8(accession));
                verifiers->SetVerifierLotNum(QStringLiteral("VL7"));
                verifiers->SetVerifierLevel('B');
                verifiers->SetManDilFact(dilution);
            });
        };

        const qint32 started = patient(1, "ACC-1", "Smith", "John", 1);
        m_startedControl = control(2, m_controls.at(0), 1, 2);
        const qint32 startedVerifier = verifier(3, "VER-1", 1);
        m_adjustorEntry = adjustor(4, m_adjustors.at(0));
        const qint32 linked = patient(5, "ACC-2", "O'Neil", "Ann", 4);
        const qint32 deleted = patient(6, "ACC-3", "Gone", "Soon", 1);
        m_otherControl = control(7, m_controls.at(1), 2, 1);
        m_otherAdjustor = adjustor(0, m_adjustors.at(3));
        patient(0, "", "Müller", "Jörg", 10);
        verifier(9, "VER-2", 3);

        const TestKitInfoItem tsh{QStringLiteral("TSH"), QStringLiteral("241"),
                                  QStringLiteral("1")};
        const TestKitInfoItem ft4{QStringLiteral("FT4"), QStringLiteral("242"),
                                  QStringLiteral("2")};
        const TestKitInfoItem psa{QStringLiteral("PSA"), QStringLiteral("244"),
                                  QStringLiteral("0")};
        for (const qint32 key : {started, m_startedControl, startedVerifier})
            setSampleStatus(key, 5);
        // Recorded in turn, so one entry's test rows are not next to each other.
        addStartedTests(startedVerifier, {ft4});
        addStartedTests(started, {tsh, psa});
        addStartedTests(m_startedControl, {tsh});
        addStartedTests(startedVerifier, {tsh});
        addStartedTests(deleted, {psa});
        addStartedTests(started, {ft4});
        SqlQuery(database(), QStringLiteral("UPDATE PatWL SET PatWL_LinkToSampleID = 77"
                                            " WHERE PatWL_WorklistID = :id"))
            .bind(QStringLiteral(":id"), linked)
            .exec();

        patients->Fetch();
        ASSERT_TRUE(patients->GoToRec(deleted));
        patients->Delete();
    }

    // The worklist as the record objects present it: the four kinds in turn, each from its
    // first entry to its last.
    QList<WorklistListingEntry> walk() const
    {
        QList<WorklistListingEntry> entries;
        for (const WalkedKind &kind : WalkedKinds) {
            const auto collab = kind.make(*factory());
            collab->Fetch();
            for (collab->MoveFirst(); !collab->Eof(); collab->MoveNext()) {
                WorklistListingEntry entry;
                entry.Kind = kind.kind;
                entry.PrimaryKey = collab->PrimaryKey();
                entry.SampleStatus = collab->SampleStatus();
                entry.SampleCupNum = collab->SampleCupNum();
                entry.TimeCreated = collab->TimeCreated();
                entry.Tests = collab->TestKitInfo();
                kind.readFields(*collab, entry);
                entries.append(entry);
            }
        }
        return entries;
    }

    static void ExpectSameEntries(const QList<WorklistListingEntry> &listing,
                                  const QList<WorklistListingEntry> &walked)
    {
        ASSERT_EQ(listing.size(), walked.size());
        for (qsizetype i = 0; i < listing.size(); ++i)
            EXPECT_EQ(listing.at(i), walked.at(i)) << "entry " << i;
    }

    const WorklistListingEntry *listed(const QList<WorklistListingEntry> &listing, qint32 key) const
    {
        for (const WorklistListingEntry &entry : listing) {
            if (entry.PrimaryKey == key)
                return &entry;
        }
        ADD_FAILURE() << "entry " << key << " is not listed";
        return nullptr;
    }

    QList<qint32> m_controls;
    QList<qint32> m_adjustors;
    qint32 m_startedControl = 0;
    qint32 m_otherControl = 0;
    qint32 m_adjustorEntry = 0;
    qint32 m_otherAdjustor = 0;
};

TEST_F(WorklistListingTest, TheListingIsTheWorklistAsTheRecordObjectsPresentIt)
{
    const auto reader = New<WorklistListing>();
    EXPECT_TRUE(reader->ReadListing()->entries.empty());

    ASSERT_NO_FATAL_FAILURE(fillWorklist());
    const QList<WorklistListingEntry> walked = walk();
    const std::shared_ptr<const WorklistListingBlock> held = reader->ReadListing();
    ExpectSameEntries(EntriesOf(*held), walked);
    // A block still held stays as it was read while the reader reads the next.
    const std::shared_ptr<const WorklistListingBlock> next = reader->ReadListing();
    ExpectSameEntries(EntriesOf(*held), walked);
    ExpectSameEntries(EntriesOf(*next), walked);

    // The walk itself saw what was written, so the comparison is not between two empty views.
    QList<qint32> kinds;
    for (const WorklistListingEntry &entry : walked)
        kinds.append(entry.Kind);
    EXPECT_EQ(kinds, (QList<qint32>{1, 1, 1, 2, 2, 3, 3, 4, 4}));
    const WorklistListingEntry &first = walked.first();
    EXPECT_EQ(first.Tests.size(), 3);
    EXPECT_TRUE(first.TimeCreated.isValid());
    EXPECT_EQ(first.TimeCreated.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(walked.at(1).LinkToSampleID, 77);
    EXPECT_FALSE(walked.at(3).ControlName.isEmpty());
    EXPECT_FALSE(walked.at(5).AdjustorTestName.isEmpty());
    EXPECT_GT(walked.at(5).AdjustorKitLot, 0);
}

// The schema keeps the catalogue rows that entries point at; a database whose catalogue lost
// them anyway (enforcement off) must still list every entry.
TEST_F(WorklistListingTest, EntriesWhoseCatalogueRowIsGoneAreListedWithoutItsNames)
{
    ASSERT_NO_FATAL_FAILURE(fillWorklist());
    SqlQuery(database(), QStringLiteral("PRAGMA foreign_keys = OFF")).exec();
    SqlQuery(database(), QStringLiteral("DELETE FROM Controls WHERE Controls_ID = :id"))
        .bind(QStringLiteral(":id"), m_controls.at(1))
        .exec();
    SqlQuery(database(), QStringLiteral("DELETE FROM Adjustors WHERE Adjustors_ID = :id"))
        .bind(QStringLiteral(":id"), m_adjustors.at(3))
        .exec();

    const QList<WorklistListingEntry> listing = ReadEntries();
    ExpectSameEntries(listing, walk());

    if (const WorklistListingEntry *control = listed(listing, m_otherControl)) {
        EXPECT_EQ(control->ControlName, QString());
    }
    if (const WorklistListingEntry *control = listed(listing, m_startedControl)) {
        EXPECT_NE(control->ControlName, QString());
    }
    if (const WorklistListingEntry *adjustor = listed(listing, m_otherAdjustor)) {
        EXPECT_EQ(adjustor->AdjustorTestName, QString());
        EXPECT_EQ(adjustor->AdjustorKitLot, 0);
    }
    if (const WorklistListingEntry *adjustor = listed(listing, m_adjustorEntry)) {
        EXPECT_NE(adjustor->AdjustorKitLot, 0);
    }
}

// An entry whose own row of its kind is missing (a database written by something else) is left
// out, and every entry of its kind before and after it is still listed in its place.
TEST_F(WorklistListingTest, AnEntryWithoutItsKindsRowIsLeftOut)
{
    ASSERT_NO_FATAL_FAILURE(fillWorklist());
    const QList<WorklistListingEntry> walked = walk();
    SqlQuery(database(), QStringLiteral("PRAGMA foreign_keys = OFF")).exec();
    for (const qint32 kind : {WorklistKind::Patient, WorklistKind::Control})
        SqlQuery(database(),
                 QStringLiteral("INSERT INTO Worklist (Worklist_Kind, Worklist_TimeCreated)"
                                " VALUES (:kind, '2024-05-02T08:05:07.123Z')"))
            .bind(QStringLiteral(":kind"), kind)
            .exec();
    SqlQuery(database(), QStringLiteral("DELETE FROM CtlWL WHERE CtlWL_WorklistID = :id"))
        .bind(QStringLiteral(":id"), m_startedControl)
        .exec();

    QList<WorklistListingEntry> expected = walked;
    expected.removeIf(
        [&](const WorklistListingEntry &entry) { return entry.PrimaryKey == m_startedControl; });
    ExpectSameEntries(ReadEntries(), expected);
}

// Times stored in the store's own form within one minute, across minutes and days, on the night
// the clocks go forward, and in other forms or none at all: each reads as the record object
// reads it, to the offset its local time is shown with.
TEST_F(WorklistListingTest, EveryStoredTimeReadsAsTheRecordObjectReadsIt)
{
    // A zone with summer time, whatever the machine's.
    struct ZoneForTheTest
    {
        QByteArray before = qgetenv("TZ");
        ZoneForTheTest() { qputenv("TZ", "Europe/Berlin"); }
        ~ZoneForTheTest()
        {
            if (before.isNull())
                qunsetenv("TZ");
            else
                qputenv("TZ", before);
        }
    } zone;
    ASSERT_NO_FATAL_FAILURE(fillWorklist());
    const char *const stored[] = {
        "2024-05-02T08:05:07.123Z", "2024-05-02T08:05:59.999Z", "2024-05-02T08:06:00.000Z",
        "2024-03-31T00:59:59.999Z", "2024-03-31T01:00:00.000Z", "2024-05-02T08:05:07Z",
        "2024-05-02T08:05:60.000Z", "2024-13-02T08:05:07.123Z", ""};
    SqlQuery ids(database(), QStringLiteral("SELECT Worklist_ID FROM Worklist ORDER BY 1"));
    ids.exec();
    QList<qint32> keys;
    while (ids.next())
        keys.append(ids.value<qint32>(0));
    ids.finish();
    ASSERT_GE(keys.size(), qsizetype(std::size(stored)));
    SqlQuery write(database(), QStringLiteral("UPDATE Worklist SET Worklist_TimeCreated = :time"
                                              " WHERE Worklist_ID = :id"));
    for (size_t at = 0; at < std::size(stored); ++at)
        write.bind(QStringLiteral(":time"), QString::fromLatin1(stored[at]))
            .bind(QStringLiteral(":id"), keys.at(qsizetype(at)))
            .exec();

    const QList<WorklistListingEntry> listing = ReadEntries();
    const QList<WorklistListingEntry> walked = walk();
    ExpectSameEntries(listing, walked);
    // The same instant is not enough: the display shows the local date and clock time.
    const auto shown = [](const WorklistListingEntry &entry) {
        return entry.TimeCreated.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
    };
    for (qsizetype at = 0; at < listing.size() && at < walked.size(); ++at)
        EXPECT_EQ(shown(listing.at(at)), shown(walked.at(at))) << "entry " << at;
}

} // namespace

// The entries of some keys read alone are those entries as the whole listing has them, in its
// order; a key the worklist no longer holds reads as nothing.
TEST_F(WorklistListingTest, EntriesReadByKeyAreThoseOfTheWholeListing)
{
    ASSERT_NO_FATAL_FAILURE(fillWorklist());
    const auto reader = New<WorklistListing>();
    const std::shared_ptr<const WorklistListingBlock> whole = reader->ReadListing();
    const QList<WorklistListingEntry> listing = EntriesOf(*whole);
    const qint32 gone = listing.last().PrimaryKey + 100;
    const QList<qint32> keys{m_otherAdjustor, gone, m_startedControl, listing.first().PrimaryKey};

    const std::shared_ptr<const WorklistListingBlock> read = reader->ReadEntries(keys);
    QList<WorklistListingEntry> expected;
    for (const WorklistListingEntry &entry : listing) {
        if (keys.contains(entry.PrimaryKey))
            expected.append(entry);
    }
    ExpectSameEntries(EntriesOf(*read), expected);
    // The listing the display holds is not read into.
    ExpectSameEntries(EntriesOf(*whole), listing);
    EXPECT_TRUE(reader->ReadEntries({gone})->entries.empty());
}
