/*
 * Supplies the LIS list's rows from two sources: the pending orders passed in, which take rows 0
 * to orders-1, then the shared result list, possibly filtered down to unsent results. resultOf
 * maps a row past the orders to a result index, and Text, ForeColor and Tag each split on that
 * boundary before reading either the order or the result. Sort uses a numeric sort for the cup
 * column and a grouped sort for the test column. For the columns whose texts come from the store,
 * it reads all texts first and then hands over to the base sort.
 */
#include "lis/LISListRows.h"

#include "components/LISScreenData.h"
#include "lis/LISRowTexts.h"
#include "lis/frmLIS.h"
#include "platform/controls/ListSort.h"

using namespace LISRowTexts;

namespace {

// Dialog text numbers for an order's status and for a sent result's status.
constexpr qint32 PendingOrderText = 399;
constexpr qint32 SentText = 498;
// Fore colours for refused and sent results; every other row keeps the default colour.
constexpr OleColor InvalidColor = 0xFF;
constexpr OleColor SentColor = 0x808080;
// Cups of three digits sort as their texts do.
constexpr qint16 LastThreeDigitCup = 999;

// The order time as text that sorts as the time does.
QString OrderTimeText(const QDateTime &received)
{
    // An invalid time gives an empty text, which sorts before every valid time.
    return received.isValid() ? received.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                              : QString();
}

} // namespace

LISListRows::LISListRows(QList<Order> orders, std::shared_ptr<const LISResultList> results,
                         bool bHideSent, std::function<QString(qint32)> dialogText)
    : m_orders(std::move(orders)), m_results(std::move(results)),
      m_dialogText(std::move(dialogText))
{
    // Without hiding, or without results, m_shown stays empty and every result is shown at its own
    // index.
    if (!bHideSent || !m_results)
        return;
    for (qint32 result = 0; result < m_results->Count(); ++result) {
        // A result whose sent status is anything but 0 is left off.
        if (m_results->SentStatus(result) == 0)
            m_shown.push_back(result);
        else
            m_bSomeLeftOff = true;
    }
    // When nothing was left off, the filtered list equals the full one, so the map is dropped and
    // resultOf uses the index as it is.
    if (!m_bSomeLeftOff)
        m_shown.clear();
}

void LISListRows::ReadTexts() const
{
    if (m_results)
        m_results->ReadTexts();
}

qint32 LISListRows::Count() const
{
    // Example: 2 orders and 5 results with 2 of them hidden give 2 + 3 = 5 rows; without results
    // only the orders count.
    const qint32 results = m_bSomeLeftOff ? qint32(m_shown.size())
                           : m_results    ? m_results->Count()
                                          : 0;
    return qint32(m_orders.size()) + results;
}

qint32 LISListRows::tests() const
{
    return m_results ? m_results->Tests() : 0;
}

qint32 LISListRows::resultOf(qint32 row) const
{
    const qint32 shown = row - qint32(m_orders.size());
    // Example: 2 orders and m_shown {0, 2, 4}: row 3 gives shown 1 and so result 2; with nothing
    // left off, row 3 gives result 1. Rows below the orders must not come here.
    return m_bSomeLeftOff ? m_shown[size_t(shown)] : shown;
}

QString LISListRows::Text(qint32 row, int column) const
{
    // Row numbers at or past the order count belong to results.
    if (row >= m_orders.size())
        return resultText(resultOf(row), column);
    const Order &order = m_orders.at(row);
    switch (column) {
    case frmLIS::AccessionColumn:
        return order.accession;
    case frmLIS::NameColumn:
        return order.name;
    case frmLIS::TestColumn:
        return order.testName;
    case frmLIS::StatusColumn:
        // Every order shows the same pending status text and a NoKey key, so an order can never be
        // tagged.
        return m_dialogText(PendingOrderText);
    case frmLIS::KeyColumn:
        return QString::number(NoKey);
    default:
        return {};
    }
}

QString LISListRows::resultText(qint32 result, int column) const
{
    const LISResultList &results = *m_results;
    const qint32 nStatus = results.Status(result);
    switch (column) {
    case frmLIS::CupColumn:
        return CupText(results.SampleCupNum(result));
    case frmLIS::DilutionColumn:
        return QString::number(results.Dilution(result));
    case frmLIS::AccessionColumn:
        return results.AccessionNum(result);
    case frmLIS::NameColumn:
        return results.Name(result);
    case frmLIS::TestColumn:
        return results.TestName(result);
    case frmLIS::ResultColumn:
        return results.Result(result);
    case frmLIS::StatusColumn:
        // A sent result shows the sent text whatever its stored status is.
        return m_dialogText(results.SentStatus(result) > 0 ? SentText : StatusTextNumber(nStatus));
    case frmLIS::FlagsColumn:
        return ShownFlags(results.Flags(result));
    case frmLIS::OrderRecdColumn:
        return OrderTimeText(results.OrderRecd(result));
    case frmLIS::KeyColumn:
        // Results below FirstTaggableStatus show NoKey, the same as orders.
        return QString::number(nStatus >= FirstTaggableStatus ? results.ResultID(result) : NoKey);
    default:
        return {};
    }
}

std::optional<OleColor> LISListRows::ForeColor(qint32 row, int) const
{
    if (row < m_orders.size())
        return std::nullopt;
    const qint32 result = resultOf(row);
    // Sent is checked first, so a result that is both sent and refused is drawn as sent.
    if (m_results->SentStatus(result) > 0)
        return SentColor;
    if (m_results->Status(result) >= FirstInvalidStatus)
        return InvalidColor;
    return std::nullopt;
}

QString LISListRows::Tag(qint32 row) const
{
    // Order rows are never tagged; the && keeps them from reaching resultOf.
    return row >= m_orders.size() && m_results->Tagged(resultOf(row)) ? Tagged : NotTagged;
}

bool LISListRows::InOrder(int, bool) const
{
    // No column is ever reported as already in order.
    return false;
}

void LISListRows::Sort(std::span<qint32> rows, int column, bool descending) const
{
    const auto orders = qint32(m_orders.size());
    // Stays true when there are no results, so a list of orders alone also sorts by number.
    bool bThreeDigitCups = true;
    switch (column) {
    case frmLIS::CupColumn:
        // An order has no cup: its empty text sorts before every cup.
        for (qint32 row = orders; row < Count() && bThreeDigitCups; ++row) {
            const qint16 nCup = m_results->SampleCupNum(resultOf(row));
            // Any cup below 0 or above 999 ends the scan, and the column falls back to the base
            // sort by text.
            bThreeDigitCups = nCup >= 0 && nCup <= LastThreeDigitCup;
        }
        if (bThreeDigitCups)
            return ListSort::ByNumber(
                rows,
                [&](qint32 row) {
                    // Orders map to -1, one below the lowest three-digit cup.
                    return row < orders ? -1 : m_results->SampleCupNum(resultOf(row));
                },
                descending);
        break;
    case frmLIS::TestColumn:
        // Each order is a group of its own after the results' tests.
        return ListSort::ByGroupText(
            rows, tests() + orders,
            [&](qint32 row) {
                // Example: 4 tests and 2 orders give 6 groups; order row 1 takes group 5.
                return row < orders ? tests() + row : m_results->TestOf(resultOf(row));
            },
            [&](qint32 row) { return Text(row, frmLIS::TestColumn); }, descending);
    case frmLIS::AccessionColumn:
    case frmLIS::NameColumn:
    case frmLIS::ResultColumn:
    case frmLIS::FlagsColumn:
    case frmLIS::OrderRecdColumn:
        // Texts read from the store: read for all the results at once, not a row at a time.
        ReadTexts();
        break;
    default:
        break;
    }
    // Columns not handled above, and cup columns that are not all three digits, sort through the
    // base class.
    ListRows::Sort(rows, column, descending);
}
