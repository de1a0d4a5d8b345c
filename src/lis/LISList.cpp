// The LIS list: loading the host's pending orders and the results, and the tags of the results.
#include "lis/frmLIS.h"

#include "dialogs/DialogTexts.h"
#include "lis/LISListRows.h"
#include "lis/LISRowTexts.h"
#include "lis/LISTrail.h"
#include "session/ScreenHelpers.h"

using namespace LISRowTexts;

namespace {

// Text numbers for the loading notice, the empty-list placeholder, the two captions of the tag-all
// button, and the tagging notice.
constexpr qint32 LoadingText = 314;
constexpr qint32 PlaceholderText = 358;
constexpr qint32 TagAllText = 531;
constexpr qint32 UntagAllText = 588;
constexpr qint32 TaggingText = 1266;

// A row can be tagged only when its key column parses to something other than NoKey. The
// placeholder is given NoKey, and a non-numeric key parses as 0.
bool HasKey(const ListItem &row)
{
    return row.SubItems(frmLIS::KeyColumn).toInt() != NoKey;
}

} // namespace

// Clears and locks the screen and records the range, which LoadResultRecords reads, before both
// readers run. Later reloads pass these stored times back in.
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
            QList<LISListRows::Order> orders;
            const bool bOrdersFound = LoadOrderedRecords(orders);
            const bool bResultsFound = LoadResultRecords(std::move(orders));
            // The placeholder appears only when neither reader found rows. Orders found with no
            // results still lists the orders.
            m_bListEmpty = !bOrdersFound && !bResultsFound;
            if (m_bListEmpty) {
                // The placeholder has only a name and NoKey, so clicks, tag-all and GetTaggedKeys
                // all pass over it.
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

// A successful requery means a current order exists, hence the do-while. Each pass reads
// accession, name and test from m_objLISScreenLISTest, then moves on in the Orders table until
// MoveNext returns false.
bool frmLIS::LoadOrderedRecords(QList<LISListRows::Order> &orders)
{
    bool bFound = false;
    // If an error interrupts the loop, the orders gathered so far are kept and bFound is returned
    // as it stands.
    LISReported("LoadOrderedRecords", [this, &bFound, &orders] {
        LISScreenDAWrapper &wrapper = Wrapper();
        if (!wrapper.RequeryPendingOrders())
            return;
        bFound = true;
        do {
            orders.append({m_objLISScreenLISTest->AccessionNum(), m_objLISScreenLISTest->Name(),
                           m_objLISScreenLISTest->TestName()});
        } while (wrapper.MoveNext(LISScreenTable::Orders));
    });
    return bFound;
}

// Collects the result type numbers whose display settings are on. For example, patients and
// adjustor results on gives {1, 3}.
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

// The list takes the orders and the results whole, the results' texts read as their rows are
// shown; the tagged results come selected. The orders are listed even when the results cannot
// be read.
bool frmLIS::LoadResultRecords(QList<LISListRows::Order> orders)
{
    bool bFound = false;
    std::shared_ptr<const LISResultList> results;
    bool bHideSent = false;
    LISReported("LoadResultRecords", [this, &bFound, &results, &bHideSent] {
        LISScreenDAWrapper &wrapper = Wrapper();
        LISResultSelection selection;
        // Date bounds are set only when both times are valid. The null times of "all" leave the
        // selection unbounded.
        if (m_dtStartDateTime.isValid() && m_dtEndDateTime.isValid()) {
            selection.start = m_dtStartDateTime;
            selection.end = m_dtEndDateTime;
        }
        selection.types = ListedTypes();
        bHideSent = SendCollab().HideSent();
        bFound = wrapper.RequeryResults(selection);
        results = wrapper.Results();
    });
    // Built even when reading failed. results is then null and bHideSent false, and m_listRows
    // replaces any earlier list that Print and ReadTexts used.
    m_listRows = std::make_shared<LISListRows>(std::move(orders), results, bHideSent, &DialogText);
    ListItemCollection &rows = ListViewLISRecords.ListItems();
    rows.SetRows(m_listRows);
    QList<ListItem *> tagged;
    // m_listRows counts from 0. ItemOfRows maps each index to its list item.
    for (qint32 row = 0; row < m_listRows->Count(); ++row) {
        if (m_listRows->Tag(row) == Tagged)
            tagged.append(&rows.ItemOfRows(row));
    }
    if (!tagged.isEmpty())
        ListViewLISRecords.SelectItems(tagged, true);
    return bFound;
}

// A keyless row is marked not tagged, while any other row's tag flips and is written back. The
// selection is then rebuilt from the tags alone, so the click's own selection does not survive,
// and the scroll position is restored.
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
        // Clearing first drops the row the click itself selected.
        ListViewLISRecords.setSelectedItem(nullptr);
        ListViewLISRecords.SelectItems(tagged, true);
        if (firstVisible)
            firstVisible->EnsureVisible();
        ListViewLISRecords.SetFocus();
    });
}

// The row's tag changes even when its key is not found among the results. MoveFirst makes Find
// search from the first result.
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

// The button alternates between tagging and untagging, and its caption flips before the work
// begins. On failure only the busy notice is removed.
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

// Rows without a key, or already in the wanted state, are skipped. For example, with 5 keyed rows
// of which 2 are tagged, tagging all changes 3. Those changed rows are selected when tagging and
// deselected when untagging.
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

// Returns nothing when the load found no rows. Otherwise it returns the keys of tagged rows that
// have a key, in list order from item 1.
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
