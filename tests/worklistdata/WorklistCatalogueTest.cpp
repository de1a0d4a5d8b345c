/*
 * Checks that the catalogue choices the worklist record objects offer lead to definition records
 * holding the same values. Adjustor choices are walked from test to kit lot to adjustor lot and
 * levels, and each level's key is found in an AdjData. Control choices go from name to lot to
 * levels, and each lot is found in a CtlData. The file also checks that an inactive lot is hidden
 * from the choices but still found by key, that definitions and QC look-ups refuse use before Open
 * or after Close, and that each control lot links to the tests it controls.
 */
#include "WorklistFixture.h"

#include "components/AdjustorLevel.h"
#include "components/ComponentRegistry.h"
#include "components/QCData.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"

#include <QSet>

namespace {

using WorklistCatalogueTest = WorklistFixture;

// Reduces choices to their display texts, so a whole list can be compared with a QStringList in
// one expectation.
QStringList Texts(const QList<WorklistChoice> &choices)
{
    QStringList texts;
    for (const WorklistChoice &choice : choices)
        texts << choice.Text;
    return texts;
}

TEST_F(WorklistCatalogueTest, EveryAdjustorListLeadsToADefinitionThatMatchesIt)
{
    const auto adjustors = factory()->GetAdjWLCollab();
    const QList<WorklistChoice> tests = adjustors->AdjustorTests();
    // The seeded catalogue offers eight tests, and they come back in alphabetical order.
    EXPECT_EQ(Texts(tests), QStringList({"AFP", "B12", "CEA", "FER", "FT3", "FT4", "PSA", "TSH"}));

    const auto definition = New<AdjData>();
    // Opened before the loop; a later test shows that Find after Close is refused with NotOpen.
    ASSERT_TRUE(definition->Open());
    for (const WorklistChoice &test : tests) {
        SCOPED_TRACE(test.Text.toStdString());
        const QList<WorklistChoice> kitLots = adjustors->KitLots(test.Key);
        // Each seeded test has exactly one kit lot, which has one adjustor lot and two levels, so
        // at(0) and last() name the only entries.
        ASSERT_EQ(kitLots.size(), 1);
        const QStringList lots = adjustors->AdjustorLots(kitLots.at(0).Key);
        ASSERT_EQ(lots.size(), 1);
        const QList<AdjustorLevelChoice> levels = adjustors->AdjustorLevels(kitLots.at(0).Key);
        ASSERT_EQ(levels.size(), 2);
        for (const AdjustorLevelChoice &level : levels) {
            ASSERT_TRUE(definition->Find(level.AdjustorsID));
            EXPECT_EQ(definition->TestName(), test.Text);
            EXPECT_EQ(QString::number(definition->KitLot()), kitLots.at(0).Text);
            EXPECT_EQ(QString::number(definition->AdjustorLot()), lots.last());
            EXPECT_EQ(definition->AdjustorLevel(), level.LevelCode);
        }
        // Levels come back ordered low before high.
        EXPECT_EQ(levels.at(0).LevelCode, AdjustorLevel::Low);
        EXPECT_EQ(levels.at(1).LevelCode, AdjustorLevel::High);
    }
    // An unknown key gives empty lists rather than an error.
    EXPECT_TRUE(adjustors->KitLots(-1).isEmpty());
    EXPECT_TRUE(adjustors->AdjustorLevels(-1).isEmpty());
}

TEST_F(WorklistCatalogueTest, EveryControlListLeadsToALotThatMatchesIt)
{
    const auto controls = factory()->GetCtlWLCollab();
    EXPECT_EQ(controls->ControlNames(), QStringList({"ANEMIA", "THYROID", "TUMOR"}));
    const auto definition = New<CtlData>();
    for (const QString &name : controls->ControlNames()) {
        const QList<WorklistChoice> lots = controls->ControlLots(name);
        ASSERT_EQ(lots.size(), 1) << name.toStdString();
        // Each seeded control lot offers levels 1, 2 and 3.
        EXPECT_EQ(Texts(controls->ControlLevels(lots.at(0).Key)), QStringList({"1", "2", "3"}));
        // Find works without Open, as the worklist file reader uses it.
        ASSERT_TRUE(definition->Find(lots.at(0).Key));
        EXPECT_EQ(definition->ControlName(), name);
        EXPECT_EQ(definition->ControlLot(), lots.at(0).Text);
        EXPECT_TRUE(definition->Active());
    }
    // Name lookup is case-sensitive: THYROID exists, but "thyroid" finds no lots.
    EXPECT_TRUE(controls->ControlLots(QStringLiteral("thyroid")).isEmpty());
}

TEST_F(WorklistCatalogueTest, AnInactiveLotIsNotOfferedButStillFound)
{
    const qint32 lot = controlLots().at(0);
    SqlQuery(database(), QStringLiteral("UPDATE Controls SET Controls_Active = 0"
                                        " WHERE Controls_ID = :id"))
        .bind(QStringLiteral(":id"), lot)
        .exec();

    const auto controls = factory()->GetCtlWLCollab();
    EXPECT_EQ(controls->ControlNames(), QStringList({"THYROID", "TUMOR"}));
    EXPECT_TRUE(controls->ControlLots(QStringLiteral("ANEMIA")).isEmpty());
    const auto definition = New<CtlData>();
    // Find by key ignores the active flag, so the lot still resolves and reports Active() as
    // false.
    ASSERT_TRUE(definition->Find(lot));
    EXPECT_FALSE(definition->Active());
}

TEST_F(WorklistCatalogueTest, DefinitionsRefuseValuesWithoutAFindAndEverythingAfterClose)
{
    const auto adjustor = New<AdjData>();
    // A definition that has never been opened or found refuses to give values with NotOpen.
    EXPECT_EQ(ErrorNumberOf([&] { adjustor->TestName(); }), StoreError::NotOpen);
    // Before the first Open, a Find of an unknown key just returns false, and the values stay
    // refused afterwards.
    EXPECT_FALSE(adjustor->Find(-1));
    EXPECT_EQ(ErrorNumberOf([&] { adjustor->KitLot(); }), StoreError::NotOpen);
    adjustor->Close();
    // After Close, Find itself is refused, unlike before the first Open; opening again restores
    // it.
    EXPECT_EQ(ErrorNumberOf([&] { adjustor->Find(adjustorDefinitions().at(0)); }),
              StoreError::NotOpen);
    EXPECT_TRUE(adjustor->Open());
    EXPECT_TRUE(adjustor->Find(adjustorDefinitions().at(0)));
}

// What the found-records filter does: the tests a control lot controls, by their links. (The
// QC factory hands out these registered look-up objects.)
QSet<QString> ControlledTests(qint32 controlsID)
{
    // Fetches the link rows for the control lot, then fetches the test row for each link and
    // collects the test names.
    const auto links = New<QCDETestsControlsCollab>();
    const auto tests = New<QCDETestsCollab>();
    links->Open();
    tests->Open();
    QSet<QString> names;
    EXPECT_TRUE(links->Fetch(controlsID));
    // Walks the links from MoveFirst to Eof; every step taken while not at Eof must report
    // success.
    for (bool moved = links->MoveFirst(); !links->Eof(); moved = links->MoveNext()) {
        EXPECT_TRUE(moved);
        EXPECT_TRUE(tests->Fetch(links->TestID()));
        EXPECT_TRUE(tests->MoveFirst());
        names.insert(tests->TestName());
    }
    return names;
}

TEST_F(WorklistCatalogueTest, EachControlLotIsLinkedToTheTestsItControls)
{
    const auto controls = factory()->GetCtlWLCollab();
    // The expected tests are held as sets, so the order of the links does not matter.
    const struct
    {
        const char *name;
        QSet<QString> tests;
    } expected[] = {
        {"THYROID", {"TSH", "FT4", "FT3"}},
        {"TUMOR", {"PSA", "CEA", "AFP"}},
        {"ANEMIA", {"FER", "B12"}},
    };
    for (const auto &control : expected) {
        const qint32 lot = controls->ControlLots(QString::fromLatin1(control.name)).at(0).Key;
        EXPECT_EQ(ControlledTests(lot), control.tests) << control.name;
    }
    EXPECT_TRUE(ControlledTests(-1).isEmpty());
}

TEST_F(WorklistCatalogueTest, QCLookUpsNeedOpenAndReportAMissingTest)
{
    const auto tests = New<QCDETestsCollab>();
    // A QC look-up refuses Fetch with NotOpen until it is opened.
    EXPECT_EQ(ErrorNumberOf([&] { tests->Fetch(1); }), StoreError::NotOpen);
    tests->Open();
    // Fetching a missing test succeeds with an empty result: Bof and Eof are both set, MoveFirst
    // fails, and reading a field raises some error.
    EXPECT_TRUE(tests->Fetch(-7));
    EXPECT_TRUE(tests->Eof());
    EXPECT_TRUE(tests->Bof());
    EXPECT_FALSE(tests->MoveFirst());
    EXPECT_NE(ErrorNumberOf([&] { tests->TestName(); }), 0);
    tests->Close();
    // After Close, even the position queries are refused.
    EXPECT_EQ(ErrorNumberOf([&] { tests->Eof(); }), StoreError::NotOpen);
}

} // namespace
