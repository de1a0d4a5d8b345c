/*
 * Checks that each kind's sample record object returns the fields stored for its entry and sample.
 * Tests store samples through the fixture and read every date with RefreshByDateTime given null
 * times. They then compare the getters of the current row against what was stored or seeded.
 */
#include "ReviewFixture.h"

namespace {

using namespace RunSamples;

TEST_F(ReviewFixture, APatientSampleShowsThePatientOfItsEntry)
{
    // Every field differs from the others, so a getter that read the wrong column would fail.
    PatientDetails patient{QStringLiteral("A-1"),
                           QStringLiteral("Smith"),
                           QStringLiteral("Jo"),
                           QStringLiteral("ID-7"),
                           2,
                           QDate(1980, 5, 17),
                           QStringLiteral("Dr Who"),
                           QStringLiteral("fasting")};
    // The entry gets the full details, while the sample copies only the accession and names; the
    // remaining getters must come from the entry.
    FinishedSample sample =
        Sample(WorklistKind::Patient, AddPatient(0, patient), {result(QStringLiteral("TSH"), 2)});
    sample.Accession = patient.accession;
    sample.LastName = patient.lastName;
    sample.FirstName = patient.firstName;
    store(sample, 7, At(10));
    const std::shared_ptr<PatSampleCollab> samples = factory().GetPatSampleCollab();
    // Null from and to select every date, and the cursor lands on the only sample.
    samples->RefreshByDateTime({}, {});

    EXPECT_EQ(samples->AccNum(), patient.accession);
    EXPECT_EQ(samples->LastName(), patient.lastName);
    EXPECT_EQ(samples->FirstName(), patient.firstName);
    EXPECT_EQ(samples->Identifier(), patient.identifier);
    EXPECT_EQ(samples->Sex(), 2);
    EXPECT_EQ(samples->Birthdate(), patient.birthdate);
    EXPECT_EQ(samples->PhysicianName(), patient.physician);
    EXPECT_EQ(samples->Comments(), patient.comments);
    EXPECT_EQ(samples->SampleCupNum(), 7);
}

TEST_F(ReviewFixture, APatientWithoutBirthDateHasANullOne)
{
    // The patient kind's maker adds its entry with no birth date.
    store(StoredKinds[0], 1, At(10));
    const std::shared_ptr<PatSampleCollab> samples = factory().GetPatSampleCollab();
    samples->RefreshByDateTime({}, {});

    EXPECT_TRUE(samples->Birthdate().isNull());
}

TEST_F(ReviewFixture, TheOtherKindsShowTheirOwnFields)
{
    // Control, adjustor and verifier are stored on cups 1, 2 and 3. Each record object below is
    // expected to list only its own kind, so its current row is that kind's sample.
    store(StoredKinds[1], 1, At(10), QStringLiteral("FT4"));
    store(StoredKinds[2], 2, At(10), QStringLiteral("TSH"));
    store(StoredKinds[3], 3, At(10), QStringLiteral("CEA"));

    const std::shared_ptr<CtlSampleCollab> controls = factory().GetCtlSampleCollab();
    controls->RefreshByDateTime({}, {});
    EXPECT_EQ(controls->ControlName(), QStringLiteral("THYROID"));
    EXPECT_EQ(controls->ControlLot(), QStringLiteral("TH2411"));
    // The lot's source and expiration as the lot had them when the sample was stored.
    EXPECT_EQ(controls->ControlSource(), QStringLiteral("Tessaryn Controls"));
    EXPECT_EQ(controls->ControlLevel(), 2);
    EXPECT_EQ(controls->Expiration(), shippedDate(QDate(2027, 11, 30)));

    // The replicates 1100, 1000 and 900 spread too far for the kit: its adjustment left out the
    // first, so the mean and CV are those of 1000 and 900.
    const std::shared_ptr<AdjSampleCollab> adjustors = factory().GetAdjSampleCollab();
    adjustors->RefreshByDateTime({}, {});
    EXPECT_EQ(adjustors->TestName(), QStringLiteral("TSH"));
    EXPECT_EQ(adjustors->KitLot(), 241);
    EXPECT_EQ(adjustors->AdjustorLot(), 312);
    EXPECT_EQ(adjustors->AdjustorLevel(), 2);
    EXPECT_DOUBLE_EQ(adjustors->AdjustorCPS(), 1500);
    EXPECT_DOUBLE_EQ(adjustors->AltAdjustorCPS(), 0);
    EXPECT_DOUBLE_EQ(adjustors->MeanCPS(), 950);
    // The sample standard deviation of 1000 and 900 is about 70.71, and 70.71 / 950 is about 7.443
    // percent.
    EXPECT_NEAR(adjustors->CV(), 7.443, 0.001);
    // Replicates count from one, so 1 is the first, 1100.
    EXPECT_EQ(adjustors->OmittedReplicate(), 1);
    EXPECT_DOUBLE_EQ(adjustors->OmittedCPS(), 1100);

    const std::shared_ptr<VerSampleCollab> verifiers = factory().GetVerSampleCollab();
    verifiers->RefreshByDateTime({}, {});
    EXPECT_EQ(verifiers->AccNum(), QStringLiteral("VER-1"));
    EXPECT_EQ(verifiers->VerifierLotNum(), QStringLiteral("VL7"));
    // The level character is returned as an unsigned byte.
    EXPECT_EQ(verifiers->VerifierLevel(), quint8('A'));
    EXPECT_DOUBLE_EQ(verifiers->VerifierLowRange(), 1.5);
    EXPECT_DOUBLE_EQ(verifiers->VerifierHighRange(), 9.5);
}

TEST_F(ReviewFixture, TheTestNamesAreTheCataloguesCodes)
{
    // The result is optional; an empty result fails the assertion before the map is read.
    const std::optional<QMap<QString, QString>> names = factory().GetPatSampleCollab()->TestNames();

    ASSERT_TRUE(names);
    // QMap keeps its keys sorted, so this order is alphabetical whatever the catalogue order.
    EXPECT_EQ(names->keys(), QStringList({"AFP", "B12", "CEA", "FER", "FT3", "FT4", "PSA", "TSH"}));
    EXPECT_EQ(names->value(QStringLiteral("TSH")), QStringLiteral("TSH"));
}

} // namespace
