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

// The value labels of the sample frames: a caption and its value in a left or a right column,
// or across the frame's field area for a value as long as its entry box takes (a name, an
// accession, a source).
constexpr double LeftCaption = 120;
constexpr double LeftValue = 2160;
constexpr double CaptionWidth = 1980;
constexpr double ColumnGap = 120;
constexpr double FieldsRight = RangesLeft - 120;
// The patient's fields take eight lines of the frame: the rows stand a line's height apart.
constexpr double FirstRowTop = 60;
constexpr double RowStep = FieldHeight;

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

// A field of a sample frame: caption label and value label of the same index, in a column and
// row; a patient's name (two names of 30 characters) and the comments take two lines.
enum class Column : qint16 { Left, Right, Across, AcrossTwoLines };

struct Field
{
    qint16 nIndex;
    Column column;
    qint16 nRow;
};

const Field PatientFields[] = {
    {0, Column::Left, 0},           {2, Column::Right, 0},  {6, Column::Left, 1},
    {3, Column::Right, 1},          {7, Column::Left, 2},   {5, Column::Right, 2},
    {1, Column::AcrossTwoLines, 3}, {8, Column::Across, 5}, {4, Column::AcrossTwoLines, 6},
};
const Field AdjustorFields[] = {
    {13, Column::Left, 0},  {16, Column::Right, 0}, {14, Column::Left, 1},
    {17, Column::Right, 1}, {15, Column::Left, 2},  {12, Column::Right, 2},
};
const Field ControlFields[] = {
    {20, Column::Left, 0}, {24, Column::Right, 0}, {21, Column::Left, 1},   {25, Column::Right, 1},
    {22, Column::Left, 2}, {19, Column::Right, 2}, {23, Column::Across, 3},
};
const Field VerifierFields[] = {
    {30, Column::Left, 0},  {33, Column::Right, 0},  {32, Column::Left, 1},
    {29, Column::Right, 1}, {31, Column::Across, 2},
};

struct FrameFields
{
    const Field *fields;
    std::size_t count;
    // The caption over the ranges list; -1 for a kind without one.
    qint16 nRangesCaption;
    // Where the right column's captions start and how wide they are; its values follow.
    double rightCaption;
    double rightCaptionWidth;
};

// The patient's right column holds short captions, which leaves its left values the room of a
// whole accession and patient ID.
const FrameFields Frames[] = {
    {PatientFields, std::size(PatientFields), 9, 5880, 1440},
    {AdjustorFields, std::size(AdjustorFields), -1, 5160, 1980},
    {ControlFields, std::size(ControlFields), 26, 5160, 1980},
    {VerifierFields, std::size(VerifierFields), 34, 5160, 1980},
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
        const FrameFields &design = Frames[frame];
        const double rightValue = design.rightCaption + design.rightCaptionWidth + ColumnGap;
        for (std::size_t i = 0; i < design.count; ++i) {
            const Field &field = design.fields[i];
            Label &caption = lblSampleInfoLabels[field.nIndex];
            Label &value = lblSampleInfoValues[field.nIndex];
            const double top = FirstRowTop + field.nRow * RowStep;
            switch (field.column) {
            case Column::Left:
                caption.Move(LeftCaption, top, CaptionWidth, FieldHeight);
                value.Move(LeftValue, top, design.rightCaption - ColumnGap - LeftValue,
                           FieldHeight);
                break;
            case Column::Right:
                caption.Move(design.rightCaption, top, design.rightCaptionWidth, FieldHeight);
                value.Move(rightValue, top, FieldsRight - rightValue, FieldHeight);
                break;
            case Column::Across:
            case Column::AcrossTwoLines:
                caption.Move(LeftCaption, top, CaptionWidth, FieldHeight);
                value.Move(LeftValue, top, FieldsRight - LeftValue,
                           field.column == Column::Across ? FieldHeight : 2 * FieldHeight);
                value.setWordWrap(field.column == Column::AcrossTwoLines);
                break;
            }
            value.setForeColor(ValueColor);
            SetDesignFont(value.Font(), "Arial", 12, false);
        }
        if (design.nRangesCaption >= 0)
            lblSampleInfoLabels[design.nRangesCaption].Move(RangesLeft, FirstRowTop, 3975,
                                                            FieldHeight);
    }
    // The test whose ranges the list shows stands between the caption and the list.
    lblSampleInfoValues[9].Move(RangesLeft, FirstRowTop + RowStep, 3975, FieldHeight);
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
