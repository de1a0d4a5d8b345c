// The LIS list: loading the host's pending orders and the results, and the tags of the results.
#include "lis/frmLIS.h"

#include "dialogs/DialogTexts.h"
#include "lis/LISRowTexts.h"
#include "lis/LISTrail.h"
#include "session/ScreenHelpers.h"

using namespace LISRowTexts;

namespace {

constexpr qint32 LoadingText = 314;
constexpr qint32 PlaceholderText = 358;
constexpr qint32 PendingOrderText = 399;
constexpr qint32 SentText = 498;
constexpr qint32 TagAllText = 531;
constexpr qint32 UntagAllText = 588;
constexpr qint32 TaggingText = 1266;
constexpr OleColor InvalidColor = 0xFF;
constexpr OleColor SentColor = 0x808080;
constexpr qint32 PatientType = 1;
constexpr qint32 ControlType = 2;
const QString Tagged = QStringLiteral("1");
const QString NotTagged = QStringLiteral("0");

// The order time as text that sorts as the time does.
QString OrderTimeText(const QDateTime &received)
{
    return received.isValid() ? received.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                              : QString();
}

void PaintRow(ListItem &row, OleColor color)
{
    row.setForeColor(color);
    for (qint16 column = frmLIS::DilutionColumn; column <= frmLIS::KeyColumn; ++column)
        row.setSubItemForeColor(column, color);
}

bool HasKey(const ListItem &row)
{
    return row.SubItems(frmLIS::KeyColumn).toInt() != NoKey;
}

} // namespace

void frmLIS::LoadListView(const QDateTime &dtStart, const QDateTime &dtEnd)
{
    LISReported(
        "LoadListView",
        [&] {
            ListViewLISRecords.ListItems().Clear();
            EnableForms(false);
            ShowLoadingData(true, DialogText(LoadingText));
            m_bListEmpty = true;
            m_dtStartDateTime = dtStart;
            m_dtEndDateTime = dtEnd;
            // Both readers always run, orders first. Rows found but none listed (all hidden as
            // sent, say) leave the list empty, without the placeholder.
            const bool bOrdersFound = LoadOrderedRecords();
            const bool bResultsFound = LoadResultRecords();
            m_bListEmpty = !bOrdersFound && !bResultsFound;
            if (m_bListEmpty) {
                ListItem &row = ListViewLISRecords.ListItems().Add();
                row.setSubItems(NameColumn, DialogText(PlaceholderText));
                row.setSubItems(KeyColumn, QString::number(NoKey));
            }
            ShowLoadingData(false, QString());
            EnableForms(true);
        },
        // A failed load must not leave the screen locked behind its notice.
        [this] {
            ShowLoadingData(false, QString());
            EnableForms(true);
        });
}

bool frmLIS::LoadOrderedRecords()
{
    bool bFound = false;
    LISReported("LoadOrderedRecords", [this, &bFound] {
        LISScreenDAWrapper &wrapper = Wrapper();
        if (!wrapper.RequeryPendingOrders())
            return;
        bFound = true;
        do {
            ListItem &row = ListViewLISRecords.ListItems().Add();
            row.setSubItems(AccessionColumn, m_objLISScreenLISTest->AccessionNum());
            row.setSubItems(NameColumn, m_objLISScreenLISTest->Name());
            row.setSubItems(TestColumn, m_objLISScreenLISTest->TestName());
            row.setSubItems(StatusColumn, DialogText(PendingOrderText));
            row.setSubItems(KeyColumn, QString::number(NoKey));
            row.setTag(NotTagged);
        } while (wrapper.MoveNext(LISScreenTable::Orders));
    });
    return bFound;
}

QList<qint32> frmLIS::ListedTypes() const
{
    const std::pair<bool (LISScreenSettings::*)() const, qint32> choices[] = {
        {&LISScreenSettings::DisplayPatients, 1},
        {&LISScreenSettings::DisplayControls, 2},
        {&LISScreenSettings::DisplayAdjustorResults, 3},
        {&LISScreenSettings::DisplayVerifierResults, 4},
    };
    QList<qint32> types;
    for (const auto &[shown, type] : choices) {
        if ((*m_objLISScreenSettings.*shown)())
            types.append(type);
    }
    return types;
}

bool frmLIS::LoadResultRecords()
{
    bool bFound = false;
    LISReported("LoadResultRecords", [this, &bFound] {
        LISScreenDAWrapper &wrapper = Wrapper();
        LISResultSelection selection;
        if (m_dtStartDateTime.isValid() && m_dtEndDateTime.isValid()) {
            selection.start = m_dtStartDateTime;
            selection.end = m_dtEndDateTime;
        }
        selection.types = ListedTypes();
        wrapper.Refresh(LISScreenTable::PatientSamples);
        wrapper.Refresh(LISScreenTable::ControlSamples);
        if (!wrapper.RequeryResults(selection))
            return;
        bFound = true;
        const bool bHideSent = SendCollab().HideSent();
        do {
            AddResultRow(bHideSent);
        } while (wrapper.MoveNext(LISScreenTable::Results));
    });
    return bFound;
}

void frmLIS::AddResultRow(bool bHideSent)
{
    const LISScreenResult &result = *m_objLISScreenResult;
    const qint16 nSent = result.SentStatus();
    if (nSent != 0 && bHideSent)
        return;
    const qint32 nStatus = result.Status();
    ListItem &row = ListViewLISRecords.ListItems().Add(CupText(result.SampleCupNum()));
    row.setSubItems(DilutionColumn, QString::number(result.Dilution()));
    row.setSubItems(AccessionColumn, result.AccessionNum());
    row.setSubItems(NameColumn, GetNameData());
    row.setSubItems(TestColumn, GetTestName());
    row.setSubItems(ResultColumn, result.Result());
    row.setSubItems(StatusColumn, DialogText(StatusTextNumber(nStatus)));
    row.setSubItems(FlagsColumn, ShownFlags(result.Flags()));
    row.setSubItems(OrderRecdColumn, OrderTimeText(result.OrderRecd()));
    row.setSubItems(KeyColumn,
                    QString::number(nStatus >= FirstTaggableStatus ? result.ResultID() : NoKey));
    if (nStatus >= FirstInvalidStatus)
        PaintRow(row, InvalidColor);
    if (nSent > 0) {
        PaintRow(row, SentColor);
        row.setSubItems(StatusColumn, DialogText(SentText));
    }
    row.setTag(result.Tagged() ? Tagged : NotTagged);
    // A new row is not selected: only a tagged one needs the selection, which sorts the list.
    if (result.Tagged())
        row.setSelected(true);
}

QString frmLIS::GetTestName()
{
    QString sName;
    LISReported("GetTestName", [&] {
        LISScreenDAWrapper &wrapper = Wrapper();
        wrapper.MoveFirst(LISScreenTable::Tests);
        if (wrapper.Find(m_objLISScreenResult->TestID(), LISScreenTable::Tests))
            sName = m_objLISScreenTest->TestName();
    });
    return sName;
}

QString frmLIS::GetNameData()
{
    QString sName;
    LISReported("GetNameData", [&] {
        LISScreenDAWrapper &wrapper = Wrapper();
        const qint32 lSamplesID = m_objLISScreenResult->SamplesID();
        switch (m_objLISScreenResult->ResultType()) {
        case PatientType:
            wrapper.MoveFirst(LISScreenTable::PatientSamples);
            if (wrapper.Find(lSamplesID, LISScreenTable::PatientSamples))
                sName = m_objLISScreenPatientSample->PatientName();
            break;
        case ControlType:
            wrapper.MoveFirst(LISScreenTable::ControlSamples);
            if (wrapper.Find(lSamplesID, LISScreenTable::ControlSamples))
                sName = m_objLISScreenControlSample->ControlName();
            break;
        default:
            break;
        }
    });
    return sName;
}

void frmLIS::ListViewLISRecords_Click(ListItem *Item)
{
    LISReported("ListViewLISRecords_Click", [this, Item] {
        ListItemCollection &rows = ListViewLISRecords.ListItems();
        if (rows.Count() == 0 || m_bListEmpty || !Item)
            return;
        ListItem *firstVisible = ListViewLISRecords.GetFirstVisible();
        if (!HasKey(*Item))
            Item->setTag(NotTagged);
        else
            WriteTag(*Item, Item->Tag() != Tagged);
        QList<ListItem *> tagged;
        for (qint32 index = 1; index <= rows.Count(); ++index) {
            ListItem &row = rows.Item(index);
            if (row.Tag() == Tagged && HasKey(row))
                tagged.append(&row);
        }
        ListViewLISRecords.setSelectedItem(nullptr);
        ListViewLISRecords.SelectItems(tagged, true);
        if (firstVisible)
            firstVisible->EnsureVisible();
        ListViewLISRecords.SetFocus();
    });
}

void frmLIS::WriteTag(ListItem &row, bool bTag)
{
    row.setTag(bTag ? Tagged : NotTagged);
    LISScreenDAWrapper &wrapper = Wrapper();
    wrapper.MoveFirst(LISScreenTable::Results);
    if (wrapper.Find(row.SubItems(KeyColumn).toInt(), LISScreenTable::Results)) {
        m_objLISScreenResult->SetTagged(bTag);
        wrapper.Update(LISScreenTable::Results);
    }
}

void frmLIS::SScmdTagAll_Click()
{
    LISReported(
        "SScmdTagAll_Click",
        [this] {
            if (!m_bUntagAllOffered) {
                OfferUntagAll(true);
                TagAllRecords();
            } else {
                OfferUntagAll(false);
                UntagAllRecords();
            }
        },
        // The rows tagged so far stay tagged; the screen must not stay locked.
        [this] { ShowLoadingData(false, QString()); });
}

void frmLIS::OfferUntagAll(bool bUntag)
{
    m_bUntagAllOffered = bUntag;
    SScmdTagAll.setCaption(DialogText(bUntag ? UntagAllText : TagAllText));
}

void frmLIS::TagAllRecords()
{
    TagEveryRecord(true);
}

void frmLIS::UntagAllRecords()
{
    TagEveryRecord(false);
}

void frmLIS::TagEveryRecord(bool bTag)
{
    ShowLoadingData(true, DialogText(TaggingText));
    ListViewLISRecords.SetFocus();
    ListItemCollection &rows = ListViewLISRecords.ListItems();
    const qint32 nCount = rows.Count();
    QList<ListItem *> changed;
    QList<qint32> keys;
    for (qint32 index = 1; index <= nCount; ++index) {
        ListItem &row = rows.Item(index);
        if (!HasKey(row) || (row.Tag() == Tagged) == bTag)
            continue;
        row.setTag(bTag ? Tagged : NotTagged);
        changed.append(&row);
        keys.append(row.SubItems(KeyColumn).toInt());
    }
    ListViewLISRecords.SelectItems(changed, bTag);
    // One write for all: a tag written by itself waits for the disk each time.
    Wrapper().UpdateTags(keys, bTag);
    ShowLoadingData(false, QString());
}

QList<qint32> frmLIS::GetTaggedKeys()
{
    QList<qint32> keys;
    if (m_bListEmpty)
        return keys;
    ListItemCollection &rows = ListViewLISRecords.ListItems();
    for (qint32 index = 1; index <= rows.Count(); ++index) {
        const ListItem &row = rows.Item(index);
        if (row.Tag() == Tagged && HasKey(row))
            keys.append(row.SubItems(KeyColumn).toInt());
    }
    return keys;
}
