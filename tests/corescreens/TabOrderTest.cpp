// The Tab order of every dialog and found panel, as the program opens them: Tab from the control
// that holds the focus then visits the controls in their order and comes back to it, Shift+Tab
// the other way round. The message box and the search dialog follow their own order (its test
// list in the place of the hidden field of its row); the others go as the operator reads them,
// field by field, then OK and Cancel.
#include "CoreScreensFixture.h"

#include "components/ComponentRegistry.h"
#include "components/InstrumentRun.h"
#include "components/SampleKinds.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmLogin.h"
#include "core/frmToolBar.h"
#include "dialogs/frmMessage.h"
#include "dialogs/frmSearch.h"
#include "platform/controls/DefaultInstance.h"
#include "qc/frmQCChoice.h"
#include "results/frmReviewResults.h"
#include "service/frmPassword.h"
#include "support/DialogDriver.h"
#include "support/RunSamples.h"
#include "worklist/frmWorklistEntry.h"

#include <QDateTime>
#include <algorithm>
#include <ostream>
#include <vector>

using namespace ControlsTest;

namespace {

enum class Window { Message, Search, LogIn, QCChooser, AccessPrompt, WorklistFound, ReviewFound };

struct TabCase
{
    const char *name;
    Window window;
    // The message box's button set, the search dialog's type.
    qint32 nType = 0;
    // The message box's buttons after the first; the search dialog's fields after Search and
    // Cancel, before the cup field.
    std::vector<qint16> order = {};
    // The message box's default answer (its first button's); the search dialog's row of the
    // test list.
    qint32 nExtra = -1;
};

void PrintTo(const TabCase &c, std::ostream *out)
{
    *out << c.name;
}

class TabOrderTest : public CoreScreensFixture, public testing::WithParamInterface<TabCase>
{
protected:
    // Opens the window as the program does; the controls Tab visits from the one with the
    // focus, ending with that one.
    std::vector<Control *> Open(const TabCase &c)
    {
        switch (c.window) {
        case Window::Message:
            return Message(c.nType, c.order, c.nExtra);
        case Window::Search:
            return Search(c.nType, c.order, static_cast<qint16>(c.nExtra));
        case Window::LogIn:
            return LogIn();
        case Window::QCChooser: {
            auto *chooser = new frmQCChoice;
            chooser->Display(false);
            return {&chooser->SScmdButton[1], &chooser->SScmdButton[2], &chooser->SScmdButton[0]};
        }
        case Window::AccessPrompt: {
            auto *prompt = new frmPassword;
            ShowActive(*prompt);
            return {&prompt->SScmdOK, &prompt->SScmdCancel, &prompt->txtPassword};
        }
        case Window::WorklistFound:
            return WorklistFound();
        case Window::ReviewFound:
            return ReviewFound();
        }
        return {};
    }

    // The search dialog of a type, its focus where its caller puts it: the cup field for the
    // worklist and review searches, the Search button for the kit search.
    static std::vector<Control *> Search(qint32 enSearchType, const std::vector<qint16> &fields,
                                         qint16 nTestRow)
    {
        auto *dialog = new frmSearch;
        dialog->SetCaptions(enSearchType);
        dialog->cboTests.AddItem(QStringLiteral("TSH"));
        ShowActive(*dialog);
        std::vector<Control *> cycle = {&dialog->SScmdSearch, &dialog->SScmdCancel};
        for (const qint16 index : fields)
            cycle.push_back(index == nTestRow ? static_cast<Control *>(&dialog->cboTests)
                                              : &dialog->txtSearchField[index]);
        cycle.push_back(&dialog->txtSearchField[0]);
        if (enSearchType == KitSearchType)
            std::rotate(cycle.begin(), cycle.begin() + 1, cycle.end());
        else
            dialog->txtSearchField[0].SetFocus();
        return cycle;
    }

    // The box of a button set with its first button's answer as the default.
    static std::vector<Control *> Message(qint32 nButtons, const std::vector<qint16> &buttons,
                                          qint32 nFirstAnswer)
    {
        auto *box = new frmMessage;
        box->Display(QStringLiteral("?"), nButtons, MsgIcon::Question, QString(), false, 0,
                     nFirstAnswer);
        std::vector<Control *> cycle;
        for (const qint16 index : buttons)
            cycle.push_back(&box->SScmdAction[index]);
        cycle.push_back(&box->SScmdAction[0]);
        return cycle;
    }

    std::vector<Control *> LogIn()
    {
        AddOperator();
        auto *box = new frmLogin;
        box->Display(QStringLiteral("Log in"), false);
        return {&box->txtPassword, &box->SScmdAction[0], &box->SScmdAction[1], &box->txtUserID};
    }

    // The found list of a patient search that matched every entry or sample.
    std::vector<Control *> WorklistFound()
    {
        StartWorkingWithPatients();
        Toolbar().SScmdToolBar[frmToolBar::WorklistButton].setValue(true);
        frmWorklistEntry &entry = DefaultInstance<frmWorklistEntry>();
        ClickOn(entry.SScmdSearch);
        AnswerSearchDialog({});
        return {&entry.SScmdFoundResOK, &entry.SScmdFoundResCancel, &entry.lstvFoundResults};
    }

    std::vector<Control *> ReviewFound()
    {
        StartWorkingWithPatients();
        Toolbar().SScmdToolBar[frmToolBar::ReviewButton].setValue(true);
        frmReviewResults &review = DefaultInstance<frmReviewResults>();
        ClickOn(review.SSpnlResultChoice[ReviewPatientPanel]);
        ClickOn(review.SScmdSearch);
        AnswerSearchDialog({});
        return {&review.SScmdFoundResOK, &review.SScmdFoundResCancel, &review.lstvFoundResults};
    }

private:
    static constexpr qint32 KitSearchType = 4;
    static constexpr qint16 ReviewPatientPanel = 1;

    // A session whose worklist holds two patient entries and whose review two patient samples
    // read now (their entries left the worklist when they were stored).
    void StartWorkingWithPatients()
    {
        AddOperator();
        StartSession();
        for (const qint16 cup : {21, 22})
            RunSamples::AddPatient(cup, QStringLiteral("W-%1").arg(cup));
        const auto store = New<SampleStore>();
        for (const qint16 cup : {11, 12}) {
            const qint32 entry = RunSamples::AddPatient(cup, QStringLiteral("A-%1").arg(cup));
            FinishedSample sample =
                RunSamples::Sample(WorklistKind::Patient, entry,
                                   {RunSamples::Result(database(), QStringLiteral("TSH"), 2.0)});
            sample.Cup = cup;
            sample.TimeRead = QDateTime::currentDateTime();
            store->StoreFinishedSample(sample);
        }
        DrainEvents();
    }
};

TEST_P(TabOrderTest, TabVisitsTheControlsInOrderAndShiftTabGoesBack)
{
    const std::vector<Control *> cycle = Open(GetParam());
    DrainEvents();
    ASSERT_FALSE(cycle.empty());
    const auto name = [](const Control *control) {
        return control->Name().toStdString() + "(" + std::to_string(control->Index()) + ")";
    };
    ASSERT_TRUE(HasFocus(*cycle.back())) << "starts at " << name(cycle.back());
    for (Control *next : cycle) {
        PressTab();
        EXPECT_TRUE(HasFocus(*next)) << "Tab to " << name(next);
    }
    for (auto previous = cycle.rbegin() + 1; previous != cycle.rend(); ++previous) {
        PressTab(Qt::ShiftModifier);
        EXPECT_TRUE(HasFocus(**previous)) << "Shift+Tab to " << name(*previous);
    }
}

const TabCase Cases[] = {
    {"MessageOK", Window::Message, MsgButtons::OK, {}, MsgAnswer::OK},
    {"MessageOKCancel", Window::Message, MsgButtons::OKCancel, {1}, MsgAnswer::OK},
    {"MessageAbortRetryIgnore",
     Window::Message,
     MsgButtons::AbortRetryIgnore,
     {1, 2},
     MsgAnswer::Abort},
    {"MessageYesNoCancel", Window::Message, MsgButtons::YesNoCancel, {1, 2}, MsgAnswer::Yes},
    {"MessageYesNo", Window::Message, MsgButtons::YesNo, {1}, MsgAnswer::Yes},
    {"MessageRetryCancel", Window::Message, MsgButtons::RetryCancel, {1}, MsgAnswer::Retry},
    {"WorklistPatientSearch", Window::Search, 0, {1, 2, 3}},
    {"WorklistAdjustorSearch", Window::Search, 1, {1, 2}},
    {"WorklistControlSearch", Window::Search, 2, {1, 2}},
    {"VerifierSearch", Window::Search, 3, {1, 2, 3}},
    {"KitSearch", Window::Search, 4, {1}},
    {"ReviewPatientSearch", Window::Search, 5, {1, 2, 3, 4, 5, 6}, 5},
    {"ReviewAdjustorSearch", Window::Search, 6, {1, 2}, 1},
    {"ReviewControlSearch", Window::Search, 7, {1, 2, 3}, 3},
    {"LogIn", Window::LogIn},
    {"QCChooser", Window::QCChooser},
    {"ServiceAccessPrompt", Window::AccessPrompt},
    {"WorklistFoundEntries", Window::WorklistFound},
    {"ReviewFoundSamples", Window::ReviewFound},
};

INSTANTIATE_TEST_SUITE_P(Windows, TabOrderTest, testing::ValuesIn(Cases),
                         [](const auto &info) { return info.param.name; });

} // namespace
