#include "WorklistFixture.h"

#include "platform/store/StoreError.h"
#include "platform/store/WorklistError.h"

#include <limits>

namespace {

using WorklistSaveTest = WorklistFixture;

TEST_F(WorklistSaveTest, AFailedUpdateWritesNothingAndKeepsTheValuesForAnotherTry)
{
    const auto controls = factory()->GetCtlWLCollab();
    controls->AddNew();
    controls->SetSampleCupNum(8);
    controls->SetControlsID(987654); // names no control lot: the second row is refused

    EXPECT_EQ(ErrorNumberOf([&] { controls->Update(); }), StoreError::Refused);
    EXPECT_EQ(rowCount(QStringLiteral("Worklist")), 0);
    EXPECT_EQ(rowCount(QStringLiteral("CtlWL")), 0);
    EXPECT_FALSE(factory()->GetPatWLCollab()->SampleCupInUse(8));

    EXPECT_EQ(controls->SampleCupNum(), 8);
    controls->SetControlsID(controlLots().at(1));
    controls->Update();
    controls->Fetch();
    EXPECT_EQ(KeysOf(*controls).size(), 1);
    controls->MoveFirst();
    EXPECT_EQ(controls->ControlsID(), controlLots().at(1));
}

TEST_F(WorklistSaveTest, AFailedEditLeavesTheStoredEntryAsItWas)
{
    const auto adjustors = factory()->GetAdjWLCollab();
    adjustors->AddNew();
    adjustors->SetSampleCupNum(9);
    adjustors->SetAdjustorsID(adjustorDefinitions().at(0));
    adjustors->Update();

    adjustors->SetSampleCupNum(10);
    adjustors->SetAdjustorsID(-4);
    EXPECT_EQ(ErrorNumberOf([&] { adjustors->Update(); }), StoreError::Refused);

    const auto reader = factory()->GetAdjWLCollab();
    reader->Fetch();
    EXPECT_EQ(reader->SampleCupNum(), 9);
    EXPECT_EQ(reader->AdjustorsID(), adjustorDefinitions().at(0));
}

// A value a property does not take is refused when it is set, and the entry keeps its value.
struct RefusedValue
{
    const char *name;
    std::function<void(PatWLCollab &, VerWLCollab &)> set;
};

const RefusedValue RefusedValues[] = {
    {"CupAboveTheLast",
     [](PatWLCollab &p, VerWLCollab &) {
         p.SetSampleCupNum(1000);
     }},
    {"NegativeCup",
     [](PatWLCollab &p, VerWLCollab &) {
         p.SetSampleCupNum(-1);
     }},
    {"DilutionAbove999",
     [](PatWLCollab &p, VerWLCollab &) {
         p.SetManDilFact(1000);
     }},
    {"NegativeDilution",
     [](PatWLCollab &, VerWLCollab &v) {
         v.SetManDilFact(-2);
     }},
    {"SexCode3",
     [](PatWLCollab &p, VerWLCollab &) {
         p.SetSex(3);
     }},
    {"NegativeSexCode",
     [](PatWLCollab &p, VerWLCollab &) {
         p.SetSex(-1);
     }},
    {"BirthdateBeforeYear1",
     [](PatWLCollab &p, VerWLCollab &) {
         p.SetBirthdate({-5, 1, 1});
     }},
    {"RangeNotANumber",
     [](PatWLCollab &, VerWLCollab &v) {
         v.SetVerifierLowRange(std::numeric_limits<double>::quiet_NaN());
     }},
    {"RangeInfinite",
     [](PatWLCollab &, VerWLCollab &v) {
         v.SetVerifierHighRange(std::numeric_limits<double>::infinity());
     }},
};

TEST_F(WorklistSaveTest, ValuesOutsideTheirRangeAreRefusedAndChangeNothing)
{
    const auto patients = factory()->GetPatWLCollab();
    const auto verifiers = factory()->GetVerWLCollab();
    patients->AddNew();
    patients->SetSampleCupNum(4);
    patients->SetBirthdate({1970, 5, 6});
    patients->Update();
    verifiers->AddNew();
    verifiers->SetVerifierLowRange(1.5);
    verifiers->Update();
    const QString before = QStringLiteral("4|1|0|1970-05-06|1|1.5|0");

    for (const RefusedValue &value : RefusedValues) {
        SCOPED_TRACE(value.name);
        EXPECT_EQ(ErrorNumberOf([&] { value.set(*patients, *verifiers); }), StoreError::Refused);
        patients->Update();
        verifiers->Update();
        patients->Fetch();
        verifiers->Fetch();
        EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                      .arg(patients->SampleCupNum())
                      .arg(patients->ManDilFact())
                      .arg(patients->Sex())
                      .arg(patients->Birthdate().toString(Qt::ISODate))
                      .arg(verifiers->ManDilFact())
                      .arg(verifiers->VerifierLowRange())
                      .arg(verifiers->VerifierHighRange()),
                  before);
    }
}

TEST_F(WorklistSaveTest, AnEditWritesOnlyTheEntryItNames)
{
    const auto patients = factory()->GetPatWLCollab();
    QList<qint32> keys;
    for (const char *name : {"first", "second", "third"}) {
        patients->AddNew();
        patients->SetSampleCupNum(qint16(20 + keys.size()));
        patients->SetLastName(QString::fromLatin1(name));
        patients->Update();
        keys.append(patients->PrimaryKey());
    }

    ASSERT_TRUE(patients->GoToRec(keys.at(1)));
    patients->SetSampleCupNum(30);
    patients->SetLastName(QStringLiteral("edited"));
    patients->Update();

    const auto reader = factory()->GetPatWLCollab();
    reader->Fetch();
    QStringList stored;
    for (reader->MoveFirst(); !reader->Eof(); reader->MoveNext())
        stored << QStringLiteral("%1:%2").arg(reader->SampleCupNum()).arg(reader->LastName());
    EXPECT_EQ(stored.join(QLatin1Char(' ')), QStringLiteral("20:first 30:edited 22:third"));
}

TEST_F(WorklistSaveTest, AnEntryDeletedMeanwhileIsNeitherWrittenNorReplaced)
{
    const auto screen = factory()->GetPatWLCollab();
    const auto display = factory()->GetPatWLCollab();
    for (const char *name : {"kept", "deleted"}) {
        screen->AddNew();
        screen->SetLastName(QString::fromLatin1(name));
        screen->Update();
    }
    const qint32 deleted = screen->PrimaryKey();
    display->Fetch();
    ASSERT_TRUE(display->GoToRec(deleted));
    display->Delete();

    screen->SetLastName(QStringLiteral("typed"));
    EXPECT_EQ(ErrorNumberOf([&] { screen->Update(); }), WorklistError::NoCurrentEntry);
    EXPECT_EQ(ErrorNumberOf([&] { screen->Delete(); }), WorklistError::NoCurrentEntry);
    EXPECT_EQ(rowCount(QStringLiteral("Worklist")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("PatWL")), 1);
    display->Fetch();
    EXPECT_EQ(display->LastName(), QStringLiteral("kept"));
}

TEST_F(WorklistSaveTest, AStartedPatientEntryIsNeverDeletedOtherKindsAre)
{
    const auto patients = factory()->GetPatWLCollab();
    const auto controls = factory()->GetCtlWLCollab();
    patients->AddNew();
    patients->Update();
    controls->AddNew();
    controls->SetControlsID(controlLots().at(0));
    controls->Update();
    setSampleStatus(patients->PrimaryKey(), 5);
    setSampleStatus(controls->PrimaryKey(), 5);

    // The object still holds the status it read before the instrument started the entry.
    EXPECT_EQ(ErrorNumberOf([&] { patients->Delete(); }), StoreError::Refused);
    patients->Fetch();
    EXPECT_EQ(patients->SampleStatus(), 5);
    controls->Fetch();
    controls->Delete();
    EXPECT_EQ(rowCount(QStringLiteral("Worklist")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("CtlWL")), 0);
}

TEST_F(WorklistSaveTest, DeletingAnEntryRemovesItsTests)
{
    const auto verifiers = factory()->GetVerWLCollab();
    verifiers->AddNew();
    verifiers->Update();
    addStartedTests(verifiers->PrimaryKey(),
                    {{QStringLiteral("TSH"), QStringLiteral("241"), QStringLiteral("1")},
                     {QStringLiteral("FT4"), QStringLiteral("242"), QStringLiteral("2")}});
    verifiers->Fetch();
    ASSERT_EQ(verifiers->TestKitInfo().size(), 2);
    EXPECT_EQ(verifiers->TestKitInfo().at(1).TestCode, QStringLiteral("FT4"));
    EXPECT_EQ(verifiers->TestKitInfo().at(1).Status, QStringLiteral("2"));

    verifiers->Delete();
    EXPECT_EQ(rowCount(QStringLiteral("WorklistTests")), 0);
    EXPECT_EQ(rowCount(QStringLiteral("VerWL")), 0);
}

} // namespace
