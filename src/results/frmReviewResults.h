#pragma once

#include "components/SampleKinds.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Frame.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "results/ListedRatio.h"
#include "results/RangeRows.h"
#include "results/ReviewSampleRecords.h"
#include "results/SampleSearch.h"
#include "results/SampleSteps.h"
#include "rules/ResultOrder.h"
#include "session/HandlerTrail.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

class AdjSampleCollab;
class CollabSettings;
class CtlRangesCollab;
class CtlSampleCollab;
class Formatter;
class PatRangesCollab;
class PatSampleCollab;
class RatioResultsCollab;
class ResultTextCollab;
class ResultsCollab;
class SampleCollab;
class VerSampleCollab;
class frmDateRange;
class frmMessage;
class frmSearch;

// Results review: one stored sample at a time, of a kind chosen on the row of panels (or of
// every kind in turn), read within a date-and-time range, with its results, ratio rows and
// reference or control ranges; search, printing and stepping through the samples. The screen
// only reads.
//
// Kinds are numbered as the panels (ReviewKind); every walk across kinds follows that order
// without wrapping around.
//
// The procedures are spread over files by job: life cycle, dialogs and messages (this class's
// .cpp), the design, the captions and help, the navigation, the sample display, the results
// list, printing and the search. What they decide is worked out by plain classes beside the
// screen, each tested alone: where a step or a choice of kind lands (SampleSteps), what an
// activation does (ReviewActivation), what a search asks and where it goes next (SampleSearch),
// each kind's frame (SampleFrames), the ranges a result shows (RangeRows), what a click on a
// result row does (ResultRowClick) and the order of the results (ResultOrder). What each kind's
// record gives the frame and the search is read by ReviewSampleRecords, and the found list
// shows the record object's listing of the matches (FoundSampleRows).
class frmReviewResults : public Form
{
    Q_OBJECT

public:
    using enum ReviewKind::Number;

    // Display results: shown, the kind has no sample in the range, a record object said no.
    enum class DisplayCode {
        Shown,
        KindEmpty,
        OperationFailed,
    };
    using enum DisplayCode;

    // The results list's columns; 7 to 12 are hidden and carry what the screen reads back.
    enum ResultColumn : qint16 {
        TestColumn = 0,
        ResultColumn = 1,
        UnitsColumn = 2,
        KitLotColumn = 3,
        CountsColumn = 4,
        DateColumn = 5,
        TimeColumn = 6,
        RangesKeyColumn = 7,
        DilutionColumn = 8,
        ExtraTextColumn = 9,
        RangeFactorColumn = 10,
        DecimalsColumn = 11,
        UnitFactorColumn = 12,
    };

    frmReviewResults();
    ~frmReviewResults() override;

    Label lblFormTitle;
    Frame fraContainer;
    Frame fraDateTimeRangeSelector;
    SSCommand SScmdDateAndTimeRange;
    Label lblDateTimeRangeSelected;
    Frame fraTraversalSelector;
    ControlArray<SSCommand> SScmdTraverseChoice;
    Frame fraResultTypeSelector;
    ControlArray<SSPanel> SSpnlResultChoice;
    ControlArray<Frame> fraSampleDisplay;
    ControlArray<Label> lblSampleInfoLabels;
    ControlArray<Label> lblSampleInfoValues;
    ListView lstvRefRanges;
    Frame fraResultsDisplay;
    Label lblSampleReadLabel;
    Label lblSampleReadValueDate;
    Label lblSampleReadValueTime;
    ControlArray<Label> lblResultsHeaderLabels;
    ListView lstvRRResultsData;
    SSCommand SScmdSearch;
    SSCommand SScmdPrint;
    SSCommand SScmdClose;

    SSPanel SSpnlFoundRes;
    ControlArray<Label> lblFoundResPnlLabels;
    ControlArray<Label> lblFoundResHeaderLabels;
    ListView lstvFoundResults;
    SSCommand SScmdFoundResOK;
    SSCommand SScmdFoundResCancel;

    ImageList imglstReviewResults;

    // The kind now displayed and the panel chosen, for those who look at the screen.
    qint32 CurrentType() const { return m_enCurrentType; }
    qint32 ResultChoice() const { return m_enResultChoice; }
    QDateTime StartDateTime() const { return m_dtStartDateTime; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(qint16 &Cancel) override;

private:
    static QString TypeName() { return QStringLiteral("frmReviewResults"); }
    template <typename Body> auto PassOn(const char *sProcedure, Body &&body) -> decltype(body())
    {
        return PassOnAs(TypeName(), sProcedure, std::forward<Body>(body), [] {});
    }
    template <typename Body, typename Undo>
    auto PassOn(const char *sProcedure, Body &&body, Undo &&undo) -> decltype(body())
    {
        return PassOnAs(TypeName(), sProcedure, std::forward<Body>(body), std::forward<Undo>(undo));
    }
    template <typename Body, typename Undo>
    void Reported(const char *sProcedure, Body &&body, Undo &&undo)
    {
        ReportedAs(TypeName(), sProcedure, std::forward<Body>(body), std::forward<Undo>(undo));
    }
    template <typename Body> void Reported(const char *sProcedure, Body &&body)
    {
        Reported(sProcedure, std::forward<Body>(body), [] {});
    }
    // A handler of the panels, Previous and Next: a failure names the sample or result last read.
    template <typename Body> void ReportedWithSample(const char *sProcedure, Body &&body)
    {
        ReportedWithAddition(TypeName(), sProcedure, m_sCurrentSampleID, std::forward<Body>(body),
                             [] {});
    }

    // frmReviewResults.cpp: life cycle, dialogs, messages, close.
    void ConnectHandlers();
    void TakeRecordObjects();
    void SScmdDateAndTimeRange_Click();
    void m_frmDateTimeRangeDialog_SelectionCompleted(QDateTime &dtStartDateTime,
                                                     QDateTime &dtEndDateTime, bool &bSelectedAll);
    void m_frmDateTimeRangeDialog_SelectionCancelled();
    void m_frmMsgForm_ButtonPressed(qint32 &lResponse);
    void SScmdClose_Click();
    void DisplayFailed(DisplayCode enCode, const char *sCaller);
    void TakeBackFromDialog(bool &bFromDialog);
    // Re-reads the chosen kind in the range from its first sample.
    void ReadRangeAgain();
    // Takes the display formats saved now.
    void TakeDisplayFormats();

    // ReviewResultsLayout.cpp: the design.
    void LayOutControls();

    // ReviewResultsCaptions.cpp: captions and right-click help.
    void LoadCaptions();
    void ConnectRightClickHelp();

    // ReviewResultsNavigation.cpp: the panels, Previous and Next, the per-kind wrappers.
    void SSpnlResultChoice_Click(qint16 Index);
    void SScmdTraverseChoice_Click(qint16 Index);
    DisplayCode DisplayChoice();
    DisplayCode DisplayPrevSelected();
    DisplayCode DisplayNextSelected();
    DisplayCode DisplayPrevAll();
    DisplayCode DisplayNextAll();
    DisplayCode DisplayAcrossKinds(bool bForward);
    DisplayCode Redisplay();
    SampleCollab *KindCollab() const { return m_steps.Of(m_enCurrentType); }
    bool SampleRefreshByDateTime();
    bool HasNoSampleRecords();
    bool SampleGoToRec(qint32 lKey);

    // ReviewResultsSample.cpp: the sample's frame, the ranges, labels, buttons and focus.
    void ShowSampleFrame();
    void EnableSideButtons(bool bEnable);
    void ClearSampleDisplayEtAl();
    void ClearResultsDisplayEtAl();
    void ClearRefRangesDisplay();
    DisplayCode DisplaySampleEtAl();
    RangeRows::Code DisplayRefRanges(qint32 lRangesKey, const QString &sText, double dRangeFactor,
                                     qint16 nDecimals, double dUnitFactor);
    void DisplayDateTimeRange();
    void DisplayResultsFrameDateTime();
    void SetRRResLVFocus();
    void ScrollSelectResults(bool bSelect);
    void lstvRRResultsData_ItemClick(ListItem *Item);
    QString FormatDate(const QDateTime &dtValue);
    QString FormatDate(const QDate &dtValue);
    QString FormatTime(const QDateTime &dtValue);
    QString FormatDateTime(const QDateTime &dtValue);
    QString FormatNumber(double dValue, qint16 nDecimals);
    Label &DilutionLabel();

    // ReviewResultsList.cpp: the results list with its ratio groups.
    void SetupResultsLV();
    void SetupRefRangesLV();
    DisplayCode DisplayResultsEtAl(qint32 lSampleKey);
    QString CurrentSampleName();
    QList<ResultOrder::Ratio> RatioMembers(qint32 lSampleKey);
    void DisplayRatioGroups(const QList<ResultOrder::Ratio> &members);
    // The row builders: False when the row could not be added.
    bool DisplayResultRow(qint16 nRowRole);
    bool DisplaySpecialRow(qint16 nRowRole, qint32 lNumeratorID, qint32 lDenominatorID);
    QString RatioRowText(qint32 lNumeratorID, qint32 lDenominatorID, bool &bFailed);
    DisplayCode FinishResultsDisplay();
    void AddAdjustorSummary();
    RangeRows::Code RowRanges(ListItem &row);

    // ReviewResultsPrint.cpp
    void SScmdPrint_Click();
    void PrintScreen();

    // ReviewResultsSearch.cpp: the search and the found-results panel.
    void SScmdSearch_Click();
    void m_frmSearchCriteriaDialog_SearchCriteria(bool bCancel, const QString &sField1,
                                                  const QString &sField2, const QString &sField3,
                                                  const QString &sField4, const QString &sField5,
                                                  const QString &sField6, const QString &sField7);
    frmSearch &SearchDialog();
    void RunSearch(const QStringList &fields);
    void DisplayFoundRes();
    bool ListFoundSamples();
    void SetupFoundResLV();
    // Whether a found sample has a result of the test: a failed fetch, no, yes.
    enum class TestFilter {
        Failed,
        Drops,
        Keeps,
    };
    TestFilter FilterResults(qint32 lSampleKey, const QString &sTest);
    void ScrollSelectLV(ListView &list);
    void DisplayRecordByKey(qint32 lKey, SampleSearch::Next next);
    void SScmdFoundResOK_Click();
    void SScmdFoundResCancel_Click();

    // The four kinds' sample record objects and what each kind's record gives the screen.
    ReviewSampleRecords m_samples;
    std::shared_ptr<ResultsCollab> m_objResultsCollab;
    std::shared_ptr<PatRangesCollab> m_objPatRangesCollab;
    std::shared_ptr<CtlRangesCollab> m_objCtlRangesCollab;
    std::shared_ptr<CollabSettings> m_objCollabSettings;
    std::shared_ptr<RatioResultsCollab> m_objRatioResultsCollab;
    std::shared_ptr<ResultTextCollab> m_objResultTextCollab;
    std::shared_ptr<Formatter> m_objFormatter;
    // Where the four kinds' record objects stand and where a step takes them.
    SampleSteps m_steps;

    qint32 m_enDateFormat = 1;
    qint32 m_enTimeFormat = 1;
    qint32 m_enNumberFormat = 1;
    qint16 m_nResultTextMode = 1;
    // Null ends: all dates.
    QDateTime m_dtStartDateTime;
    QDateTime m_dtEndDateTime;
    qint32 m_enResultChoice = -1;
    qint32 m_enCurrentType = -1;
    bool m_bActivated = false;
    bool m_bFromMsgForm = false;
    bool m_bFromDateRangeDialog = false;
    bool m_bFromSearchDialog = false;
    // Since the last activation another screen came to the front, or this one was hidden: the
    // next activation is a return that reads again.
    bool m_bLeftScreen = false;
    qint32 m_lPrevSampleKey = 0;
    // The sample the list shows, and whether its ratio notices go out at this display: a read
    // again as the screen comes back that shows the same sample is no new display of it, and
    // what that sample's display reported stands.
    qint32 m_lListedSampleKey = 0;
    bool m_bReadingAgain = false;
    bool m_bReportRatioNotices = true;
    QString m_sTestFilter;
    // The addition of the errors and notes reported while a sample is shown: its cup and, for
    // patients and verifiers, its accession (the instrument's sample ID repeats across runs).
    QString m_sCurrentSampleID;

    ListedRatio m_listedRatio;

    QPointer<frmMessage> m_frmMsgForm;
    QPointer<frmSearch> m_frmSearchCriteriaDialog;
    QPointer<frmDateRange> m_frmDateTimeRangeDialog;
};
