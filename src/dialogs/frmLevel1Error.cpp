#include "dialogs/frmLevel1Error.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "components/ReportRenderer.h"
#include "components/StringTable.h"
#include "dialogs/ErrorDisplayRecord.h"
#include "dialogs/HelpFileSetting.h"
#include "dialogs/PrintoutPlace.h"
#include "dialogs/ReportedHandler.h"
#include "dialogs/frmLevel2Error.h"
#include "session/ScreenHelpers.h"
#include "session/SessionObjects.h"

#include <limits>

namespace {

const QString TypeName = QStringLiteral("frmLevel1Error");

constexpr qint16 ClearButton = 4;
constexpr qint16 PrintButton = 5;
// The help topic of the error list itself.
constexpr qint32 ListHelpContext = 152;

// Positions in imglstIcons: the icons of severities 1 to 3 come first.
constexpr qint16 ClearPicture = 4;
constexpr qint16 PrintPicture = 5;
constexpr qint16 HelpPicture = 6;

// A tally per severity: where it stands, its colour, the texts of its word for one and for more
// than one, and the colour the list gives a line of that severity.
struct Tally
{
    qint16 nSeverity;
    double top;
    OleColor tallyColor;
    qint32 lWordOne;
    qint32 lWordMany;
    OleColor lineColor;
};

// A red dark enough to read on the list's white.
constexpr OleColor SevereColor = 0x0000C0;

constexpr Tally Tallies[] = {
    {1, 2040, vbWindowText, 2620, 2621, 0x000000},
    {2, 2490, 0xC00000, 2622, 2623, 0xFF0000},
    {3, 2940, SevereColor, 2624, 2625, SevereColor},
};

const Tally *TallyOf(qint32 nSeverity)
{
    for (const Tally &tally : Tallies) {
        if (tally.nSeverity == nSeverity)
            return &tally;
    }
    return nullptr;
}

// The topic of a line: its code, where a help context can hold it.
qint32 HelpTopic(std::optional<qint64> code)
{
    if (!code || *code < std::numeric_limits<qint32>::min() ||
        *code > std::numeric_limits<qint32>::max())
        return 0;
    return static_cast<qint32>(*code);
}

bool AlarmVisible()
{
    return g_frmLevel2Error && g_frmLevel2Error->Visible();
}

QString Text(qint32 lNumber)
{
    return g_objStringTable->GetString(lNumber);
}

// The printed list: a row per line of the list, newest first, its parts in columns.
ReportTable PrintedLines(const QList<ErrorDisplayRecord> &records)
{
    using Alignment = ReportColumn::Alignment;
    ReportTable table{{{Text(5339), Alignment::Centre},
                       {Text(5341), Alignment::Right},
                       {Text(5342), Alignment::Left},
                       {Text(5343), Alignment::Left}},
                      {}};
    for (const ErrorDisplayRecord &record : records) {
        const std::optional<qint64> code = record.ShownCode();
        const std::optional<qint32> severity = record.SeverityLevel;
        table.rows.append(
            {severity ? QString::number(*severity) : QString(),
             code ? QString::number(*code) : QString(), record.DateTime,
             (record.Message + QLatin1Char(' ') + record.AdditionalString).trimmed()});
    }
    return table;
}

} // namespace

frmLevel1Error::frmLevel1Error()
    : Form(QStringLiteral("frmLevel1Error")), imglstIcons(this, QStringLiteral("imglstIcons")),
      cdlHelp(this, QStringLiteral("cdlHelp")),
      lstErrorMessages(this, QStringLiteral("lstErrorMessages")),
      shpTallies(this, QStringLiteral("shpTallies")),
      lblErrorTally(this, QStringLiteral("lblErrorTally"), 1, 3),
      imgError(this, QStringLiteral("imgError")), SScmdHelp(this, QStringLiteral("SScmdHelp")),
      cmdButton(this, QStringLiteral("cmdButton"), ClearButton, PrintButton)
{
    setBorderStyle(vbFixedDialog);
    setControlBox(false);
    setBackColor(vbWindowBackground);
    Move(500, 2000, 13935, 7380);

    for (const char *picture :
         {"errors/severity1.png", "errors/severity2.png", "errors/severity3.png",
          "errors/clear.png", "errors/print.png", "errors/help.png"})
        imglstIcons.Add(QString(), QString::fromLatin1(picture));

    // The list takes the whole height beside a column of the icon, the tallies and the buttons.
    lstErrorMessages.Move(2850, 120, 10905, 6855);
    lstErrorMessages.setWordWrap(true);
    lstErrorMessages.Font().setName(QStringLiteral("Arial"));
    lstErrorMessages.Font().setSize(11);
    shpTallies.Move(210, 1980, 2445, 1485);
    shpTallies.setBorderWidth(2);
    for (const Tally &tally : Tallies) {
        Label &label = lblErrorTally[tally.nSeverity];
        label.Move(270, tally.top, 2325, 465);
        label.setBackStyle(vbTransparent);
        label.setForeColor(tally.tallyColor);
        label.Font().setName(QStringLiteral("Arial"));
        label.Font().setSize(9.75);
        label.Font().setBold(true);
    }
    imgError.Move(645, 120, 1575, 1710);
    imgError.setStretch(true);
    SScmdHelp.Move(210, 3600, 2445, 1050);
    cmdButton[ClearButton].Move(210, 4755, 2445, 1050);
    cmdButton[PrintButton].Move(210, 5910, 2445, 1050);

    connect(&SScmdHelp, &SSCommand::Click, this, &frmLevel1Error::SScmdHelp_Click);
    cmdButton.Connect(&SSCommand::Click, this, &frmLevel1Error::cmdButton_Click);
    // Esc and the window manager's close clear and close the list, as its Close does.
    setCloseAnswer(&cmdButton[ClearButton]);
}

void frmLevel1Error::Form_Load()
{
    cdlHelp.setHelpFile(New<Registry>()->Get(HelpFileSetting(g_nLanguage)));
    Move(500, 2000);
    for (Label &tally : lblErrorTally)
        tally.setTag(QStringLiteral("0"));
    setCaption(Text(224));
    cmdButton[ClearButton].setCaption(Text(112));
    cmdButton[ClearButton].setPicture(imglstIcons.Picture(ClearPicture));
    cmdButton[PrintButton].setCaption(Text(1160));
    cmdButton[PrintButton].setPicture(imglstIcons.Picture(PrintPicture));
    SScmdHelp.setPicture(imglstIcons.Picture(HelpPicture));
    SScmdHelp.setCaption(Text(246));
    cdlHelp.setCloseCaption(Text(112));
    SetFontCharset(*this);
}

bool frmLevel1Error::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    Q_UNUSED(lEventID);
    return ShowPublishedRecord(vData,
                               [this](const ErrorDisplayRecord &record) { ShowRecord(record); });
}

void frmLevel1Error::ShowRecord(const ErrorDisplayRecord &record)
{
    Load();
    const std::optional<qint64> code = record.ShownCode();
    const QString line = record.Line(code ? QString::number(*code) : QString());
    lstErrorMessages.AddItem(line, 0);
    m_records.prepend(record);
    lstErrorMessages.setItemData(0, HelpTopic(code));
    lstErrorMessages.setListIndex(0);
    ColourAndCount(record);

    // On top before it shows: shown as the dialog it is, it would come up in front of a question
    // the operator is answering, as a question itself.
    setAlwaysOnTop(true);
    Show();
    PlaceAboveOtherWindows();
    ShowHighestSeverityIcon();
    if (lstErrorMessages.ListCount() > MaxLines) {
        lstErrorMessages.RemoveItem(MaxLines);
        m_records.removeLast();
    }
}

void frmLevel1Error::ColourAndCount(const ErrorDisplayRecord &record)
{
    const Tally *tally = TallyOf(record.SeverityLevel.value_or(0));
    if (!tally)
        return;
    lstErrorMessages.setItemForeColor(0, tally->lineColor);
    CountTally(tally->nSeverity);
}

void frmLevel1Error::CountTally(qint16 nSeverity)
{
    Label &label = lblErrorTally[nSeverity];
    const qint32 count = label.Tag().trimmed().toInt() + 1;
    // A count is written with the blank that stands for its sign.
    label.setTag(QLatin1Char(' ') + QString::number(count));
    const Tally *tally = TallyOf(nSeverity);
    label.setCaption(label.Tag() + QLatin1Char(' ') +
                     Text(count == 1 ? tally->lWordOne : tally->lWordMany));
}

// The alarm is placed last so that it stays above this list.
void frmLevel1Error::PlaceAboveOtherWindows()
{
    setAlwaysOnTop(true);
    if (AlarmVisible())
        g_frmLevel2Error->setAlwaysOnTop(true);
}

void frmLevel1Error::ShowHighestSeverityIcon()
{
    for (auto tally = std::rbegin(Tallies); tally != std::rend(Tallies); ++tally) {
        if (lblErrorTally[tally->nSeverity].Tag().trimmed().toInt() > 0) {
            imgError.setPicture(imglstIcons.Picture(tally->nSeverity));
            return;
        }
    }
}

// The alarm is answered first: activating the list hands the focus on to it.
void frmLevel1Error::Form_Activate()
{
    if (!AlarmVisible())
        return;
    g_frmLevel2Error->setAlwaysOnTop(true);
    g_frmLevel2Error->SetFocus();
}

void frmLevel1Error::cmdButton_Click(qint16 Index)
{
    if (Index == ClearButton)
        ClearAndClose();
    else if (Index == PrintButton)
        RunReported(TypeName, QStringLiteral("cmdButton_Click"), [this] { PrintList(); });
}

void frmLevel1Error::ClearAndClose()
{
    lstErrorMessages.Clear();
    m_records.clear();
    for (Label &tally : lblErrorTally) {
        tally.setCaption(QString());
        tally.setTag(QStringLiteral("0"));
    }
    Hide();
}

void frmLevel1Error::PrintList()
{
    const ReportDocument document{
        Caption(), ReportDocument::Orientation::Landscape, {PrintedLines(m_records)}};
    ShowPrintoutPlace(New<ReportRenderer>()->Print(document));
}

void frmLevel1Error::SScmdHelp_Click()
{
    ZOrder(0);
    if (AlarmVisible())
        g_frmLevel2Error->ZOrder(0);
    RunReported(TypeName, QStringLiteral("SScmdHelp_Click"), [this] {
        // The selected line's code is its topic; a code the help has no topic for, and no line
        // chosen, show the topic of the list itself.
        const qint32 lIndex = lstErrorMessages.ListIndex();
        const qint32 lCode = lIndex < 0 ? 0 : lstErrorMessages.ItemData(lIndex);
        cdlHelp.setHelpContext(lCode != 0 && cdlHelp.HasTopic(lCode) ? lCode : ListHelpContext);
        cdlHelp.setHelpCommand(cdlHelpContext);
        cdlHelp.ShowHelp();
    });
}
