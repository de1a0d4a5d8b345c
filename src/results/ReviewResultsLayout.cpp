#include "results/frmReviewResults.h"

#include "session/ScreenDesign.h"

// The screen's design: where each control sits (twips, relative to its container), fonts,
// borders and pictures.

namespace {

constexpr double FrameWidth = 13095;
constexpr double SampleTop = 1860;
constexpr double SampleHeight = 2715;
constexpr double RangesLeft = 9000;
constexpr double ButtonsLeft = 13335;
constexpr double ButtonWidth = 1800;
constexpr double ButtonHeight = 1035;
constexpr double FieldHeight = 330;

// The value labels of the sample frames sit in two columns of caption and value.
constexpr double LeftCaption = 120;
constexpr double LeftValue = 2160;
constexpr double RightCaption = 4560;
constexpr double RightValue = 6600;
constexpr double CaptionWidth = 1980;
constexpr double ValueWidth = 2340;
constexpr double RowTops[] = {300, 690, 1080, 1470, 1860};

// The header labels of the results list, and the narrow one that closes the row.
constexpr double HeaderWidths[] = {1095, 3495, 1215, 1335, 1695, 1575, 1815};
constexpr double HeaderTop = 660;
constexpr double ListTop = 990;

const ControlPlace Places[] = {
    {"lblFormTitle", -1, 120, 0, 15015, 855},
    {"fraContainer", -1, 0, 840, 15255, 8895},
    {"fraDateTimeRangeSelector", -1, 120, 0, 9000, 1035},
    {"SScmdDateAndTimeRange", -1, 120, 300, 2415, 615},
    {"lblDateTimeRangeSelected", -1, 2640, 390, 6240, 435},
    {"fraTraversalSelector", -1, 9240, 0, 3975, 1035},
    {"SScmdTraverseChoice", 0, 120, 300, 1800, 615},
    {"SScmdTraverseChoice", 1, 2040, 300, 1800, 615},
    {"fraResultTypeSelector", -1, 120, 1080, FrameWidth, 735},
    {"lstvRefRanges", -1, 120 + RangesLeft, SampleTop + 1050, 3975, 1545},
    {"fraResultsDisplay", -1, 120, SampleTop + SampleHeight + 45, FrameWidth, 4230},
    {"lblSampleReadLabel", -1, 120, 240, 2880, FieldHeight},
    {"lblSampleReadValueDate", -1, 3120, 240, 1800, FieldHeight},
    {"lblSampleReadValueTime", -1, 5040, 240, 1800, FieldHeight},
    {"lstvRRResultsData", -1, 120, ListTop, 12480, 3120},
    {"SScmdSearch", -1, ButtonsLeft, SampleTop, ButtonWidth, ButtonHeight},
    {"SScmdPrint", -1, ButtonsLeft, SampleTop + 1335, ButtonWidth, ButtonHeight},
    {"SScmdClose", -1, ButtonsLeft, SampleTop + 2670, ButtonWidth, ButtonHeight},

    {"SSpnlFoundRes", -1, 480, 3000, 14280, 6135},
    {"lstvFoundResults", -1, 240, 1680, 13800, 3345},
    {"SScmdFoundResOK", -1, 4800, 5220, 2055, 735},
    {"SScmdFoundResCancel", -1, 7440, 5220, 2055, 735},
};

// A field of a sample frame: caption label and value label of the same index, in a column
// (0 left, 1 right) and row; a row of -1 spans both columns two lines high.
struct Field
{
    qint16 nIndex;
    qint16 nColumn;
    qint16 nRow;
};

const Field PatientFields[] = {
    {0, 0, 0}, {6, 0, 1}, {1, 0, 2}, {2, 0, 3},  {7, 1, 0},
    {3, 1, 1}, {8, 1, 2}, {5, 1, 3}, {4, 0, -1},
};
const Field AdjustorFields[] = {
    {13, 0, 0}, {14, 0, 1}, {15, 0, 2}, {16, 1, 0}, {17, 1, 1}, {12, 1, 2},
};
const Field ControlFields[] = {
    {20, 0, 0}, {21, 0, 1}, {22, 0, 2}, {23, 0, 3}, {24, 1, 0}, {25, 1, 1}, {19, 1, 2},
};
const Field VerifierFields[] = {
    {30, 0, 0}, {31, 0, 1}, {32, 0, 2}, {33, 1, 0}, {29, 1, 1},
};

struct FrameFields
{
    const Field *fields;
    std::size_t count;
    // The caption over the ranges list; -1 for a kind without one.
    qint16 nRangesCaption;
};

const FrameFields Frames[] = {
    {PatientFields, std::size(PatientFields), 9},
    {AdjustorFields, std::size(AdjustorFields), -1},
    {ControlFields, std::size(ControlFields), 26},
    {VerifierFields, std::size(VerifierFields), 34},
};

// Tags of the command buttons: the keys of their pictures.
struct Picture
{
    const char *sKey;
    const char *sFile;
};

const Picture Pictures[] = {
    {"Previous", "worklist/Previous.png"}, {"Next", "worklist/Next.png"},
    {"Search", "worklist/Search.png"},     {"Print", "worklist/Print.png"},
    {"Close", "worklist/Close.png"},
};

constexpr OleColor CaptionColor = 0x800000;
constexpr OleColor ValueColor = 0x000000;

} // namespace

void frmReviewResults::LayOutControls()
{
    // The sample frames and their labels are made here, in the frame of their kind.
    for (qint16 frame = 0; frame < qint16(std::size(Frames)); ++frame) {
        for (std::size_t i = 0; i < Frames[frame].count; ++i) {
            const Field &field = Frames[frame].fields[i];
            lblSampleInfoLabels.Add(&fraSampleDisplay[frame], field.nIndex);
            lblSampleInfoValues.Add(&fraSampleDisplay[frame], field.nIndex);
        }
        if (Frames[frame].nRangesCaption >= 0)
            lblSampleInfoLabels.Add(&fraSampleDisplay[frame], Frames[frame].nRangesCaption);
    }
    // The patient's test whose ranges are listed stands beside the ranges caption.
    lblSampleInfoValues.Add(&fraSampleDisplay[0], 9);

    ApplyScreenDesign(*this, Places, CaptionColor);
    for (const Picture &picture : Pictures)
        imglstReviewResults.Add(QLatin1String(picture.sKey), QLatin1String(picture.sFile));
    SScmdTraverseChoice[0].setTag(QStringLiteral("Previous"));
    SScmdTraverseChoice[1].setTag(QStringLiteral("Next"));
    SScmdSearch.setTag(QStringLiteral("Search"));
    SScmdPrint.setTag(QStringLiteral("Print"));
    SScmdClose.setTag(QStringLiteral("Close"));

    SetDesignFont(lblFormTitle.Font(), "Times New Roman", 36);
    lblFormTitle.setAlignment(vbCenter);
    fraContainer.setBorderStyle(0);
    lblDateTimeRangeSelected.setAlignment(vbCenter);
    lblDateTimeRangeSelected.setBorderStyle(1);

    for (qint16 index = SSpnlResultChoice.LBound(); index <= SSpnlResultChoice.UBound(); ++index)
        SSpnlResultChoice[index].Move(120 + index * 2580, 270, 2475, 375);

    for (qint16 frame = 0; frame < qint16(std::size(Frames)); ++frame) {
        fraSampleDisplay[frame].Move(120, SampleTop, RangesLeft + 4095, SampleHeight);
        fraSampleDisplay[frame].setTag(
            QStringList{"Patient", "Adjustor", "Control", "Verifier"}.at(frame));
        fraSampleDisplay[frame].setVisible(frame == 0);
        for (std::size_t i = 0; i < Frames[frame].count; ++i) {
            const Field &field = Frames[frame].fields[i];
            Label &caption = lblSampleInfoLabels[field.nIndex];
            Label &value = lblSampleInfoValues[field.nIndex];
            if (field.nRow < 0) {
                caption.Move(LeftCaption, RowTops[4], CaptionWidth, FieldHeight);
                value.Move(LeftValue, RowTops[4], RangesLeft - LeftValue - 120, 2 * FieldHeight);
                value.setWordWrap(true);
            } else {
                const bool bRight = field.nColumn == 1;
                caption.Move(bRight ? RightCaption : LeftCaption, RowTops[field.nRow], CaptionWidth,
                             FieldHeight);
                value.Move(bRight ? RightValue : LeftValue, RowTops[field.nRow], ValueWidth,
                           FieldHeight);
            }
            value.setForeColor(ValueColor);
            SetDesignFont(value.Font(), "Arial", 12, false);
        }
        if (Frames[frame].nRangesCaption >= 0)
            lblSampleInfoLabels[Frames[frame].nRangesCaption].Move(RangesLeft, RowTops[0], 3975,
                                                                   FieldHeight);
    }
    // The test whose ranges the list shows stands between the caption and the list.
    lblSampleInfoValues[9].Move(RangesLeft, RowTops[1], 3975, FieldHeight);
    lblSampleInfoValues[9].setForeColor(ValueColor);
    SetDesignFont(lblSampleInfoValues[9].Font(), "Arial", 12, false);

    for (Label *label : {&lblSampleReadValueDate, &lblSampleReadValueTime})
        label->setAlignment(vbCenter);
    double dLeft = 120;
    for (qint16 index = 0; index < qint16(std::size(HeaderWidths)); ++index) {
        Label &header = lblResultsHeaderLabels[index];
        header.Move(dLeft, HeaderTop, HeaderWidths[index], FieldHeight);
        header.setBorderStyle(1);
        header.setAlignment(vbCenter);
        SetDesignFont(header.Font(), "Arial", 9.75);
        dLeft += HeaderWidths[index];
    }
    lblResultsHeaderLabels[7].Move(dLeft, HeaderTop, 120 + 12480 - dLeft, FieldHeight);
    lblResultsHeaderLabels[7].setBorderStyle(1);
    lstvRRResultsData.setHideColumnHeaders(true);
    lstvRRResultsData.setFullRowSelect(true);
    lstvRRResultsData.setHideSelection(false);
    SetDesignFont(lstvRRResultsData.Font(), "Arial", 12, false);
    lstvRefRanges.setHideColumnHeaders(true);
    SetDesignFont(lstvRefRanges.Font(), "Arial", 9.75, false);

    for (qint16 index = 0; index < lblFoundResPnlLabels.Count(); ++index) {
        Label &line = lblFoundResPnlLabels[index];
        line.Move(240, 120 + index * 390, 13800, FieldHeight);
        line.setAlignment(vbCenter);
    }
    for (qint16 index = 0; index < lblFoundResHeaderLabels.Count(); ++index) {
        Label &header = lblFoundResHeaderLabels[index];
        header.Move(240, 1350, 0, FieldHeight);
        header.setBorderStyle(1);
        SetDesignFont(header.Font(), "Arial", 9.75);
    }
    lstvFoundResults.setHideColumnHeaders(true);
    lstvFoundResults.setFullRowSelect(true);
    lstvFoundResults.setHideSelection(false);
    SetDesignFont(lstvFoundResults.Font(), "Arial", 12, false);
    SSpnlFoundRes.setBevelWidth(3);
    SSpnlFoundRes.setVisible(false);
}
