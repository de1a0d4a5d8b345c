/*
 * Lays out and captions the kits screen. LayOutControls applies the place table, then moves the
 * nine caption and value label pairs to their row by name, styles labels and boxes, loads the
 * pictures into imgListKits and tags each button with its picture key, and sets help topics.
 * LoadCaptions sets the captions from the string table, numbers the parameter and bar code
 * captions, and gives each tagged command button its picture. LoadCaptions reads the tags that
 * LayOutControls sets, so it has to run after it; run before, no button has a tag and none gets a
 * picture.
 */
#include "kits/frmKits.h"

#include "dialogs/DialogTexts.h"
#include "session/ScreenDesign.h"

// The kits screen's design: where each control sits (twips, relative to its container), fonts,
// colours, pictures and captions.

namespace {

// Column edges of the display rows: left caption, left value, right caption and right value.
constexpr double CaptionWidth = 4140;
constexpr double LeftValue = 4601;
constexpr double RightCaption = 7200;
constexpr double RightCaptionWidth = 3255;
constexpr double RightValue = 10680;
constexpr double ValueWidth = 2600;
constexpr double RightValueWidth = 1860;
// The slope limits, two numbers with the slope's decimals, run on under the right column's
// caption, whose text stands at its right end.
constexpr double SlopeLimitsWidth = 3300;
constexpr double RowHeight = 435;
constexpr double BoxWidth = 4575;
constexpr double CommandWidth = 2055;
constexpr double CommandHeight = 1095;
constexpr double PanelButtonHeight = 735;

// The panels' own controls, such as lblOverWrite and the SSCmdKitLot pair, are placed relative to
// their panel. SSCmdKitLot appears twice, with 0 and 1 where every other entry has -1.
const ControlPlace Places[] = {
    {"lblKits", -1, 120, 120, 15135, 855},
    // The frame ends above the command buttons, which stand below it.
    {"fraKits", -1, 240, 960, 14895, 6300},
    {"lblKitsAdjustorBarcode", -1, 240, 420, CaptionWidth, RowHeight},
    {"txtKitsAdjustorBarcode", -1, LeftValue, 360, BoxWidth, RowHeight},
    {"lblKitsBarcode1", -1, 240, 840, BoxWidth, RowHeight},
    {"lblKitsBarcode2", -1, 5040, 840, BoxWidth, RowHeight},
    {"lblKitsBarcode3", -1, 9840, 840, BoxWidth, RowHeight},
    {"txtKitsBarcode1", -1, 240, 1320, BoxWidth, RowHeight},
    {"txtKitsBarcode2", -1, 5040, 1320, BoxWidth, RowHeight},
    {"txtKitsBarcode3", -1, 9840, 1320, BoxWidth, RowHeight},
    {"SScmdSearch", -1, 12600, 2040, 2175, 1215},
    {"SScmdPrint", -1, 12600, 3600, 2175, 1215},
    {"SScmdPrevious", -1, 4320, 7320, CommandWidth, CommandHeight},
    {"SScmdNext", -1, 6720, 7320, CommandWidth, CommandHeight},
    {"SSCmdAdd", -1, 9120, 7320, CommandWidth, CommandHeight},
    {"SScmdClose", -1, 6638, 8640, CommandWidth, CommandHeight},
    {"SSPanelOverwrite", -1, 3600, 3000, 8400, 3000},
    {"lblOverWrite", -1, 240, 240, 7920, 1560},
    {"SSCmdOVW", -1, 1800, 2040, CommandWidth, PanelButtonHeight},
    {"SSCmdCancelOVW", -1, 4560, 2040, CommandWidth, PanelButtonHeight},
    {"SSPanelKitLot", -1, 3600, 3000, 8400, 3000},
    {"lblKitLotSelect", -1, 240, 240, 7920, 1080},
    {"SSCmdKitLot", 0, 240, 1800, 2520, PanelButtonHeight},
    {"SSCmdKitLot", 1, 2940, 1800, 2520, PanelButtonHeight},
    {"SSCmdCancelKit", -1, 5640, 1800, 2520, PanelButtonHeight},
};

// The display rows, top to bottom: the left pair and the right pair of each.
struct DisplayRow
{
    const char *left;
    const char *right;
};

// Each name also stands for its value label, the same name followed by "Value".
constexpr DisplayRow Rows[] = {
    {"lblTestName", "lblKitLot"},
    {"lblTestLot", "lblReagentLot"},
    {"lblAdjustorLot", "lblKitExpiration"},
    {"lblLowAdjustorCPS", "lblHighAdjustorCPS"},
    {"lblStatus", "lblLastAdjustment"},
    {"lblSlope", "lblIntercept"},
    {"lblSlopeLimits", "lblInterceptLimits"},
    {"lblParameter1", "lblParameter2"},
    {"lblParameter3", "lblParameter4"},
};
// Row n sits at 1920 + 480 × n twips: the last row, n = 8, at 5760; a row height of 435 leaves 45
// twips between rows.
constexpr double FirstRowTop = 1920;
constexpr double RowStep = 480;

const CaptionText Captions[] = {
    {"lblKits", -1, 282},           {"lblKitsAdjustorBarcode", -1, 47},
    {"lblTestName", -1, 539},       {"lblKitLot", -1, 284},
    {"lblTestLot", -1, 544},        {"lblReagentLot", -1, 439},
    {"lblAdjustorLot", -1, 63},     {"lblKitExpiration", -1, 281},
    {"lblLowAdjustorCPS", -1, 320}, {"lblHighAdjustorCPS", -1, 251},
    {"lblStatus", -1, 56},          {"lblLastAdjustment", -1, 296},
    {"lblSlope", -1, 518},          {"lblIntercept", -1, 274},
    {"lblSlopeLimits", -1, 517},    {"lblInterceptLimits", -1, 273},
    {"SScmdPrevious", -1, 419},     {"SScmdNext", -1, 342},
    {"SSCmdAdd", -1, 39},           {"SScmdClose", -1, 112},
    {"SScmdSearch", -1, 485},       {"SScmdPrint", -1, 1160},
    {"SSCmdCancelOVW", -1, 102},    {"SSCmdCancelKit", -1, 102},
};
constexpr qint32 ParameterText = 383;
constexpr qint32 KitBarcodeText = 89;

struct Picture
{
    const char *sName;
    const char *sKey;
    const char *sFile;
};

const Picture Pictures[] = {
    {"SScmdSearch", "Search", "dialogs/search.png"},
    {"SScmdPrevious", "Previous", "worklist/Previous.png"},
    {"SScmdNext", "Next", "worklist/Next.png"},
    {"SScmdClose", "Close", "worklist/Close.png"},
    {"SSCmdAdd", "Add", "worklist/Add.png"},
    {"SScmdPrint", "Print", "worklist/Print.png"},
};

constexpr OleColor CaptionColor = 0x800000;
constexpr OleColor KitLotPromptColor = 0xC0FFC0;

// Help topics of the controls with a help pop-up.
struct HelpTopic
{
    const char *sName;
    qint32 lTopic;
};

constexpr HelpTopic HelpTopics[] = {
    {"txtKitsAdjustorBarcode", 31}, {"txtKitsBarcode1", 32}, {"txtKitsBarcode2", 32},
    {"txtKitsBarcode3", 32},        {"SScmdSearch", 33},     {"SSCmdAdd", 47},
};

} // namespace

void frmKits::LayOutControls()
{
    ApplyScreenDesign(*this, Places, CaptionColor);
    // For each row, every control is scanned and matched by name.
    for (qsizetype row = 0; row < qsizetype(std::size(Rows)); ++row) {
        const double top = FirstRowTop + double(row) * RowStep;
        for (ControlBase *base : Controls()) {
            auto *label = qobject_cast<Label *>(base);
            if (!label)
                continue;
            const QString name = label->Name();
            if (name == QLatin1String(Rows[row].left)) {
                // The caption starts at 120 and is 4260 wide, so it ends at 4380, before the value
                // column at 4601.
                label->Move(120, top, CaptionWidth + 120, RowHeight);
                label->setAlignment(vbRightJustify);
            } else if (name == QLatin1String(Rows[row].left) + QLatin1String("Value")) {
                label->Move(LeftValue, top, ValueWidth, RowHeight);
            } else if (name == QLatin1String(Rows[row].right)) {
                // The right caption spans 7200 to 10455 and its value 10680 to 12540.
                label->Move(RightCaption, top, RightCaptionWidth, RowHeight);
                label->setAlignment(vbRightJustify);
            } else if (name == QLatin1String(Rows[row].right) + QLatin1String("Value")) {
                label->Move(RightValue, top, RightValueWidth, RowHeight);
            }
        }
    }
    // Set after the row loop, which had given it the right value column's width; 4601 + 3300
    // reaches 7901, past the right caption's start.
    lblSlopeLimitsValue.setWidth(SlopeLimitsWidth);
    // The value labels: black on the screen's colour; the slope and intercept white on red.
    for (ControlBase *base : Controls()) {
        auto *label = qobject_cast<Label *>(base);
        // Any label whose name contains "Value" is counted as a value label, wherever it sits.
        if (!label || !label->Name().contains(QLatin1String("Value")))
            continue;
        label->setForeColor(0);
    }
    // Auto-size lets these labels fit their numbers instead of the row width they were given.
    for (Label *label : {&lblSlopeValue, &lblInterceptValue}) {
        label->setBackStyle(vbOpaque);
        label->setAutoSize(true);
        label->setForeColor(0xFFFFFF);
    }
    SetDesignFont(lblKits.Font(), "Times New Roman", 36);
    lblKits.setAlignment(vbCenter);
    lblKitsAdjustorBarcode.setAlignment(vbRightJustify);
    for (Label *label : {&lblKitsBarcode1, &lblKitsBarcode2, &lblKitsBarcode3})
        label->setAlignment(vbCenter);
    fraKits.setCaption(QString());
    SetDesignFont(lblOverWrite.Font(), "Arial", 18);
    lblOverWrite.setAlignment(vbCenter);
    lblKitLotSelect.setAlignment(vbCenter);
    lblKitLotSelect.setBackStyle(vbOpaque);
    lblKitLotSelect.setBackColor(KitLotPromptColor);
    // The adjustor box takes up to 40 characters, each kit box up to 30.
    txtKitsAdjustorBarcode.setMaxLength(40);
    for (TextBox *box :
         {&txtKitsAdjustorBarcode, &txtKitsBarcode1, &txtKitsBarcode2, &txtKitsBarcode3}) {
        box->setAlignment(vbCenter);
        if (box != &txtKitsAdjustorBarcode)
            box->setMaxLength(30);
    }
    // Each picture is added under its key, and that key goes into the Tag of every control with
    // the picture's name; LoadCaptions reads it back.
    for (const Picture &picture : Pictures) {
        const QString sKey = QString::fromLatin1(picture.sKey);
        imgListKits.Add(sKey, QString::fromLatin1(picture.sFile));
        for (ControlBase *base : Controls()) {
            if (base->Name() == QLatin1String(picture.sName))
                base->setTag(sKey);
        }
    }
    // Only controls that cast to Control get a help topic; the three kit boxes share one topic.
    for (const HelpTopic &topic : HelpTopics) {
        for (ControlBase *base : Controls()) {
            auto *control = qobject_cast<Control *>(base);
            if (control && control->Name() == QLatin1String(topic.sName))
                control->setHelpContextID(topic.lTopic);
        }
    }
}

void frmKits::LoadCaptions()
{
    // Table captions are applied first; the numbered captions below replace nothing in the table.
    ApplyCaptions(*this, Captions, &DialogText);
    Label *parameters[] = {&lblParameter1, &lblParameter2, &lblParameter3, &lblParameter4};
    Label *barcodes[] = {&lblKitsBarcode1, &lblKitsBarcode2, &lblKitsBarcode3};
    // Each caption gets " #1" to " #4" after the parameter text, i + 1 turning the zero-based
    // index into the shown number.
    for (qsizetype i = 0; i < 4; ++i)
        parameters[i]->setCaption(DialogText(ParameterText) + QStringLiteral(" #%1").arg(i + 1));
    for (qsizetype i = 0; i < 3; ++i)
        barcodes[i]->setCaption(DialogText(KitBarcodeText) + QStringLiteral(" #%1").arg(i + 1));
    // Only command buttons with a non-empty tag get a picture from the image list; any others keep
    // none.
    for (ControlBase *base : Controls()) {
        auto *button = qobject_cast<SSCommand *>(base);
        if (button && !button->Tag().isEmpty())
            button->setPicture(imgListKits.Picture(button->Tag()));
    }
}
