#include "kits/frmAdjustmentLog.h"

#include "dialogs/DialogTexts.h"
#include "kits/AdjustmentLogTrail.h"
#include "session/ScreenDesign.h"

// The adjustment log's design: places (twips, relative to the container), fonts, the list's
// columns, the header panels with their arrows, pictures and captions.

namespace {

const ControlPlace Places[] = {
    {"lblTitle", -1, 120, 120, 15135, 855},        {"fraDateTimeRange", -1, 240, 1080, 11055, 1275},
    {"SScmdDateTime", -1, 240, 360, 2535, 615},    {"lblDateTimeValue", -1, 3000, 480, 7785, 435},
    {"FraAssayName", -1, 11520, 1080, 2415, 1275}, {"cboTests", -1, 360, 480, 1815, 450},
    {"mlstDisplay", -1, 240, 3240, 13695, 5055},   {"SScmdUp", -1, 14040, 3240, 1095, 1095},
    {"SScmdDown", -1, 14040, 7200, 1095, 1095},    {"SScmdDisplay", -1, 2040, 8520, 3015, 1095},
    {"SScmdPrint", -1, 5640, 8520, 3015, 1095},    {"SScmdClose", -1, 9240, 8520, 3015, 1095},
};

struct HeaderPanel
{
    double left;
    double width;
};

constexpr HeaderPanel HeaderPanels[] = {
    {240, 1335},  {1560, 1575}, {3120, 2175},  {5280, 2175},
    {7440, 2175}, {9600, 2175}, {11760, 2175},
};
constexpr double HeaderTop = 2520;
constexpr double HeaderHeight = 735;
// The sort arrow stands at the right edge of its panel, narrow enough to leave the centred
// caption clear even in the narrowest panel.
constexpr double ArrowWidth = 300;
constexpr double ArrowMargin = 45;

// Each column as wide as the header panel above it; the first also holds the row picture.
constexpr double ColumnWidths[] = {1190, 1575, 2175, 2175, 2175, 2175, 2175, 0};

const CaptionText Captions[] = {
    {"lblTitle", -1, 54},         {"fraDateTimeRange", -1, 163}, {"SScmdDateTime", -1, 162},
    {"FraAssayName", -1, 542},    {"SSpnlSortChoice", 0, 1161},  {"SSpnlSortChoice", 1, 283},
    {"SSpnlSortChoice", 2, 1320}, {"SSpnlSortChoice", 3, 1321},  {"SSpnlSortChoice", 4, 527},
    {"SSpnlSortChoice", 5, 516},  {"SSpnlSortChoice", 6, 272},   {"SScmdUp", -1, 589},
    {"SScmdDown", -1, 1168},      {"SScmdDisplay", -1, 193},     {"SScmdPrint", -1, 1160},
    {"SScmdClose", -1, 112},
};

struct Picture
{
    const char *sName; // "" for a picture no button shows by its tag
    const char *sKey;
    const char *sFile;
};

const Picture Pictures[] = {
    {"SScmdUp", "Up", "worklist/Up.png"},
    {"SScmdDown", "Down", "worklist/Down.png"},
    {"SScmdClose", "Close", "worklist/Close.png"},
    {"SScmdPrint", "Print", "worklist/Print.png"},
    {"SScmdDisplay", "Display", "worklist/Edit.png"},
};

constexpr OleColor CaptionColor = 0x800000;
constexpr qint32 DateTimeHelp = 19;
constexpr qint32 DisplayHelp = 42;

} // namespace

void frmAdjustmentLog::LayOutControls()
{
    ApplyScreenDesign(*this, Places, CaptionColor);
    SetDesignFont(lblTitle.Font(), "Times New Roman", 36);
    lblTitle.setAlignment(vbCenter);
    SetDesignFont(lblDateTimeValue.Font(), "Arial", 14.25);
    lblDateTimeValue.setAlignment(vbCenter);
    lblDateTimeValue.setBorderStyle(1);
    lblDateTimeValue.setBackStyle(vbOpaque);
    lblDateTimeValue.setBackColor(vbWindowBackground);
    lblDateTimeValue.setForeColor(vbWindowText);
    SetDesignFont(cboTests.Font(), "Arial", 14.25);
    cboTests.setStyle(vbComboDropdownList);
    cboTests.setSorted(true);

    for (const Picture &picture : Pictures) {
        const QString sKey = QString::fromLatin1(picture.sKey);
        imglstAdjustment.Add(sKey, QString::fromLatin1(picture.sFile));
        for (ControlBase *base : Controls()) {
            if (base->Name() == QLatin1String(picture.sName))
                base->setTag(sKey);
        }
    }
    imgListDummy.Add(QStringLiteral("Dummy"), QStringLiteral("worklist/row.png"));
    mlstDisplay.setSmallIcons(&imgListDummy);
    SScmdDateTime.setHelpContextID(DateTimeHelp);
    SScmdDisplay.setHelpContextID(DisplayHelp);

    for (qint16 index = 0; index < qint16(std::size(HeaderPanels)); ++index) {
        const HeaderPanel &place = HeaderPanels[index];
        SSPanel &panel = SSpnlSortChoice[index];
        panel.Move(place.left, HeaderTop, place.width, HeaderHeight);
        SetDesignFont(panel.Font(), "Arial", 12);
        Image &arrow = imgSort[index];
        arrow.Move(place.width - ArrowWidth - ArrowMargin, 120, ArrowWidth, 495);
        arrow.setStretch(true);
    }
    ColumnHeaderCollection &columns = mlstDisplay.ColumnHeaders();
    for (qint16 column = 0; column < qint16(std::size(ColumnWidths)); ++column)
        columns.Add(QString(), ColumnWidths[column], column == 0 ? lvwColumnLeft : lvwColumnCenter);
    mlstDisplay.setHideColumnHeaders(true);
    // The row the operator chose stays marked while a button or the detail sheet has the focus.
    mlstDisplay.setHideSelection(false);
}

void frmAdjustmentLog::LoadStrings()
{
    LogPassOn("LoadStrings", [this] { ApplyCaptions(*this, Captions, &DialogText); });
}
