#include "WorklistEntryFixture.h"

#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmSearch.h"
#include "support/ListColumnsFit.h"

// The lists of the duplicate-cup and found-records panels: the labels above them are their only
// header, and every column is wide enough for its label and for every text in it.

using namespace ControlsTest;

namespace {

class PanelColumnsTest : public WorklistEntryFixture
{
protected:
    void SetUp() override
    {
        WorklistEntryFixture::SetUp();
        SetAutoIncrement(false);
        const qint32 patient = StorePatient(12, QStringLiteral("ACC-0000000000000001"),
                                            QStringLiteral("Featherstonehaugh-Worthington"),
                                            QStringLiteral("Maximiliane"));
        SetCreated(patient, QStringLiteral("2026-12-14T18:45:00.000Z"));
    }
};

TEST_F(PanelColumnsTest, TheDuplicateCupListShowsKindNameAndTimeWhole)
{
    frmWorklistEntry &s = OpenScreen();
    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    FocusOn(s.txtPatientAccession);
    ASSERT_TRUE(s.SSpnlDupSampleCupRecs.Visible());
    DrainEvents();
    ExpectColumnsFit(s.lstvDupSampleCupRecs, s.lblDSCRHeaderLabels);
}

TEST_F(PanelColumnsTest, TheFoundRecordsListShowsEveryColumnWhole)
{
    frmWorklistEntry &s = OpenScreen();
    Press(s.SScmdSearch);
    AnswerSearch({QString(), QString(), QStringLiteral("Featherstonehaugh-Worthington")});
    ASSERT_TRUE(s.SSpnlFoundRes.Visible());
    DrainEvents();
    ExpectColumnsFit(s.lstvFoundResults, s.lblFoundResHeaderLabels);
}

} // namespace
