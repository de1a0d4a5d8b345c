/*
 * Runs one add, browse, edit, delete and reopen cycle for each of the four entry kinds as a
 * parameterised test, plus tests of how keys are handed out. Each KindCase row says how to get its
 * record object from the factory, fills field set 0 or 1, and reads the fields back as one
 * '|'-joined text to compare with the expected text. The values include quotes, a newline,
 * non-ASCII letters, empty strings, a leap-day date and a null date, so each must survive writing,
 * rereading and reopening.
 */
#include "WorklistFixture.h"

#include <QStringList>
#include <functional>
#include <ostream>

namespace {

// The catalogue keys the control and adjustor entries point at.
struct Catalogue
{
    // Control lot keys, as collected by controlLots.
    QList<qint32> controls;
    // Adjustor definition keys, as collected by adjustorDefinitions.
    QList<qint32> adjustors;
};

// One kind of entry: how to get its record object, two sets of field values to write into the
// current entry, and the fields read back as one text.
struct KindCase
{
    // Used as the instantiated test's name and by PrintTo.
    const char *name;
    std::function<std::shared_ptr<WorklistCollab>(CollabFactory &)> make;
    // Writes value set 0 or 1 into the current entry; Update is left to the caller.
    std::function<void(WorklistCollab &, int set, const Catalogue &)> fill;
    std::function<QString(WorklistCollab &)> read;
    // Gives the text that read must return after fill has written the same set.
    std::function<QString(int set, const Catalogue &)> expected;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const KindCase &param, std::ostream *out)
{
    *out << param.name;
}

// Empty fields leave adjacent separators, e.g. set 1 of a patient reads "Müller|Jörg||0|none|||0".
QString Joined(const QStringList &fields)
{
    return fields.join(QLatin1Char('|'));
}

// Seventeen significant digits let a double read back exactly; 12.25 prints as "12.25" and 1e-3 as
// "0.001".
QString Number(double value)
{
    return QString::number(value, 'g', 17);
}

const KindCase Kinds[] = {
    {"Patient", [](CollabFactory &factory) { return factory.GetPatWLCollab(); },
     [](WorklistCollab &collab, int set, const Catalogue &) {
         auto &patient = dynamic_cast<PatWLCollab &>(collab);
         patient.SetSampleCupNum(set == 0 ? 12 : 13);
         patient.SetManDilFact(set == 0 ? 1 : 5);
         patient.SetAccNum(set == 0 ? QStringLiteral("A-100%") : QStringLiteral("B_200"));
         patient.SetLastName(set == 0 ? QStringLiteral("O'Brien") : QStringLiteral("Müller"));
         patient.SetFirstName(set == 0 ? QStringLiteral("Ann") : QStringLiteral("Jörg"));
         // Set 1 writes empty or null values, which read back as empty fields.
         patient.SetIdentifier(set == 0 ? QStringLiteral("P-1") : QString());
         patient.SetSex(set == 0 ? 2 : 0);
         // A leap-day date checks date storage; a null date reads as "none".
         patient.SetBirthdate(set == 0 ? QDate(1980, 2, 29) : QDate());
         patient.SetPhysicianName(set == 0 ? QStringLiteral("Dr. \"Ray\"") : QString());
         patient.SetComments(set == 0 ? QStringLiteral("fasting, 'urgent'\nward 3") : QString());
     },
     [](WorklistCollab &collab) {
         auto &patient = dynamic_cast<PatWLCollab &>(collab);
         const QDate birth = patient.Birthdate();
         // LinkToSampleID is never set by fill, so both expected texts end in 0.
         return Joined({QString::number(patient.SampleCupNum()),
                        QString::number(patient.ManDilFact()), patient.AccNum(), patient.LastName(),
                        patient.FirstName(), patient.Identifier(), QString::number(patient.Sex()),
                        birth.isNull() ? QStringLiteral("none") : birth.toString(Qt::ISODate),
                        patient.PhysicianName(), patient.Comments(),
                        QString::number(patient.LinkToSampleID())});
     },
     [](int set, const Catalogue &) {
         return set == 0 ? QStringLiteral("12|1|A-100%|O'Brien|Ann|P-1|2|1980-02-29|Dr. "
                                          "\"Ray\"|fasting, 'urgent'\nward 3|0")
                         : QStringLiteral("13|5|B_200|Müller|Jörg||0|none|||0");
     }},
    {"Control", [](CollabFactory &factory) { return factory.GetCtlWLCollab(); },
     [](WorklistCollab &collab, int set, const Catalogue &catalogue) {
         auto &control = dynamic_cast<CtlWLCollab &>(collab);
         control.SetSampleCupNum(set == 0 ? 21 : 22);
         control.SetManDilFact(set == 0 ? 2 : 1);
         control.SetControlsID(catalogue.controls.at(set == 0 ? 0 : 2));
         control.SetControlLevel(set == 0 ? 1 : 3);
     },
     [](WorklistCollab &collab) {
         auto &control = dynamic_cast<CtlWLCollab &>(collab);
         return Joined(
             {QString::number(control.SampleCupNum()), QString::number(control.ManDilFact()),
              QString::number(control.ControlsID()), QString::number(control.ControlLevel())});
     },
     [](int set, const Catalogue &catalogue) {
         return set == 0 ? QStringLiteral("21|2|%1|1").arg(catalogue.controls.at(0))
                         : QStringLiteral("22|1|%1|3").arg(catalogue.controls.at(2));
     }},
    {"Adjustor", [](CollabFactory &factory) { return factory.GetAdjWLCollab(); },
     [](WorklistCollab &collab, int set, const Catalogue &catalogue) {
         auto &adjustor = dynamic_cast<AdjWLCollab &>(collab);
         // Set 1 puts the adjustor on no cup (0).
         adjustor.SetSampleCupNum(set == 0 ? 31 : 0);
         adjustor.SetAdjustorsID(catalogue.adjustors.at(set == 0 ? 0 : 5));
     },
     [](WorklistCollab &collab) {
         auto &adjustor = dynamic_cast<AdjWLCollab &>(collab);
         return Joined(
             {QString::number(adjustor.SampleCupNum()), QString::number(adjustor.AdjustorsID())});
     },
     [](int set, const Catalogue &catalogue) {
         return set == 0 ? QStringLiteral("31|%1").arg(catalogue.adjustors.at(0))
                         : QStringLiteral("0|%1").arg(catalogue.adjustors.at(5));
     }},
    {"Verifier", [](CollabFactory &factory) { return factory.GetVerWLCollab(); },
     [](WorklistCollab &collab, int set, const Catalogue &) {
         auto &verifier = dynamic_cast<VerWLCollab &>(collab);
         verifier.SetSampleCupNum(set == 0 ? 41 : 42);
         verifier.SetManDilFact(set == 0 ? 1 : 3);
         verifier.SetAccNum(set == 0 ? QStringLiteral("V~1") : QStringLiteral("V 2"));
         verifier.SetVerifierLotNum(set == 0 ? QStringLiteral("L1234") : QStringLiteral("X9"));
         // The level is a character, and QString::number reads its code: 'A' gives 65 and '7'
         // gives 55.
         verifier.SetVerifierLevel(set == 0 ? 'A' : '7');
         verifier.SetVerifierLowRange(set == 0 ? 0.5 : 0.0);
         verifier.SetVerifierHighRange(set == 0 ? 12.25 : 1e-3);
     },
     [](WorklistCollab &collab) {
         auto &verifier = dynamic_cast<VerWLCollab &>(collab);
         return Joined({QString::number(verifier.SampleCupNum()),
                        QString::number(verifier.ManDilFact()), verifier.AccNum(),
                        verifier.VerifierLotNum(), QString::number(verifier.VerifierLevel()),
                        Number(verifier.VerifierLowRange()), Number(verifier.VerifierHighRange())});
     },
     [](int set, const Catalogue &) {
         return set == 0 ? QStringLiteral("41|1|V~1|L1234|65|0.5|12.25")
                         : QStringLiteral("42|3|V 2|X9|55|0|0.001");
     }},
};

class WorklistLifeCycleTest : public WorklistFixture, public ::testing::WithParamInterface<KindCase>
{};

// The writer and reader are separate objects from the same factory, so what one writes is checked
// through the other.
TEST_P(WorklistLifeCycleTest, AddBrowseEditDeleteAndReopen)
{
    const KindCase &kind = GetParam();
    const Catalogue catalogue{controlLots(), adjustorDefinitions()};
    ASSERT_GE(catalogue.controls.size(), 3);
    ASSERT_GE(catalogue.adjustors.size(), 6);

    auto writer = kind.make(*factory());
    // On an empty worklist, Bof and Eof are both set.
    writer->Fetch();
    EXPECT_TRUE(writer->Eof());
    EXPECT_TRUE(writer->Bof());

    QList<qint32> keys;
    for (const int set : {0, 1}) {
        writer->AddNew();
        kind.fill(*writer, set, catalogue);
        writer->Update();
        // The new entry stays current, with its key.
        keys.append(writer->PrimaryKey());
        EXPECT_EQ(kind.read(*writer), kind.expected(set, catalogue));
    }
    // Keys rise in the order the entries were added.
    EXPECT_LT(keys.at(0), keys.at(1));

    auto reader = kind.make(*factory());
    // A fresh object sees the writer's two entries once it requeries.
    reader->Requery();
    EXPECT_EQ(KeysOf(*reader), keys);
    ASSERT_TRUE(reader->MoveLast());
    EXPECT_EQ(kind.read(*reader), kind.expected(1, catalogue));
    ASSERT_TRUE(reader->MovePrevious());
    EXPECT_EQ(kind.read(*reader), kind.expected(0, catalogue));
    // A new entry has status 0 and no tests until the instrument starts it.
    EXPECT_EQ(reader->SampleStatus(), 0);
    EXPECT_TRUE(reader->TestKitInfo().isEmpty());
    // The creation time is within 60 seconds of now, on either side.
    EXPECT_LE(qAbs(reader->TimeCreated().secsTo(QDateTime::currentDateTime())), 60);
    // Stepping back from the first entry still returns true, but it sets Bof rather than Eof.
    EXPECT_TRUE(reader->MovePrevious());
    EXPECT_TRUE(reader->Bof());
    EXPECT_FALSE(reader->Eof());

    // Edit the first entry into the second set of values.
    ASSERT_TRUE(reader->GoToRec(keys.at(0)));
    kind.fill(*reader, 1, catalogue);
    reader->Update();
    // The writer must fetch again to see the reader's edit. The edit keeps the entry's key, so the
    // key list is unchanged.
    writer->Fetch();
    EXPECT_EQ(KeysOf(*writer), keys);
    ASSERT_TRUE(writer->GoToRec(keys.at(0)));
    EXPECT_EQ(kind.read(*writer), kind.expected(1, catalogue));

    writer->Delete();
    // Once the writer has deleted the entry, the reader cannot go to it even without refetching.
    EXPECT_FALSE(reader->GoToRec(keys.at(0)));
    reader->Fetch();
    EXPECT_EQ(KeysOf(*reader), QList<qint32>{keys.at(1)});

    // Both objects are released before the database is reopened, and the factory is then remade
    // against it.
    writer.reset();
    reader.reset();
    reopenDatabase();
    renewFactory();
    auto restarted = kind.make(*factory());
    restarted->Fetch();
    EXPECT_EQ(KeysOf(*restarted), QList<qint32>{keys.at(1)});
    ASSERT_TRUE(restarted->GoToRec(keys.at(1)));
    EXPECT_EQ(kind.read(*restarted), kind.expected(1, catalogue));
}

// Each instantiated test is named after its kind.
INSTANTIATE_TEST_SUITE_P(Kinds, WorklistLifeCycleTest, ::testing::ValuesIn(Kinds),
                         [](const auto &info) { return std::string(info.param.name); });

using WorklistKeysTest = WorklistFixture;

// A key belongs to one entry of one kind: another kind's object cannot go to it, and 0 is never a
// key.
TEST_F(WorklistKeysTest, AKeyNamesOneEntryOfOneKind)
{
    const auto patients = factory()->GetPatWLCollab();
    const auto controls = factory()->GetCtlWLCollab();
    patients->AddNew();
    patients->Update();
    controls->AddNew();
    controls->SetControlsID(controlLots().at(0));
    controls->Update();

    const qint32 patient = patients->PrimaryKey();
    const qint32 control = controls->PrimaryKey();

    EXPECT_NE(patient, control);
    EXPECT_FALSE(controls->GoToRec(patient));
    EXPECT_FALSE(patients->GoToRec(control));
    EXPECT_FALSE(patients->GoToRec(0));
    EXPECT_TRUE(patients->GoToRec(patient));
}

// A deleted entry's key is not given out again, even after reopening; the next key is larger.
TEST_F(WorklistKeysTest, ADeletedEntrysKeyIsNeverGivenAgain)
{
    const auto patients = factory()->GetPatWLCollab();
    patients->AddNew();
    patients->Update();
    const qint32 deleted = patients->PrimaryKey();
    patients->Delete();

    reopenDatabase();
    renewFactory();
    const auto again = factory()->GetPatWLCollab();
    again->AddNew();
    again->Update();
    EXPECT_GT(again->PrimaryKey(), deleted);
    EXPECT_FALSE(again->GoToRec(deleted));
}

} // namespace
