/*
 * Implements the review rules that need no window: fitting flags into a result cell, choosing the
 * status text number and the printout, reading typed search criteria and looking up a kind's
 * found-results layout. Each function reads only its arguments and constant tables, so the screen
 * and SampleSearch can call them in any order.
 */
#include "results/ReviewRules.h"

#include "components/InstrumentRun.h"
#include "components/SampleKinds.h"

namespace ReviewRules {

namespace {

// Below this many characters left over, a result cell takes no flags at all.
constexpr qsizetype LeastFlagRoom = 4;

} // namespace

QString ResultCell(const QString &sResultText, const QString &sFlags)
{
    // Room left after the result text, e.g. "12.5" leaves 16 - 4 = 12; the flags also need one
    // character for the "-" separator.
    const qsizetype nRoom = ResultCellWidth - sResultText.size();
    if (nRoom < LeastFlagRoom || sFlags.isEmpty())
        return sResultText;
    const QString sSeparator = QStringLiteral("-");
    // Example: with 12 left, "H,CR,X" (6 characters) needs 7 and fits whole, giving "12.5-H,CR,X".
    if (sFlags.size() + 1 <= nRoom)
        return sResultText + sSeparator + sFlags;
    // The flags before a comma are whole codes: keep as many of them as fit.
    for (qsizetype comma = sFlags.lastIndexOf(QLatin1Char(',')); comma >= 0;
         comma = comma == 0 ? -1 : sFlags.lastIndexOf(QLatin1Char(','), comma - 1)) {
        // A comma at index c keeps c flag characters plus the separator, so c + 1 must fit.
        // Example: with 12 left, "ABCDE,FGHIJ,K" (13 characters) does not fit whole; its last
        // comma at 11 fits, giving "12.5-ABCDE,FGHIJ" of exactly 16.
        if (comma <= nRoom - 1)
            return sResultText + sSeparator + sFlags.left(comma);
    }
    // No comma near enough the start: the flags are dropped rather than cut inside a code.
    return sResultText;
}

qint32 StatusTextNumber(qint32 lStatus)
{
    // The named statuses map to fixed text numbers; any other status from 10 up to below Finished
    // shares one text; everything else gives 0, an empty cell.
    switch (lStatus) {
    case RunStatus::Pending:
        return 399;
    case RunStatus::Done:
        return 471;
    case RunStatus::Sampled:
    case RunStatus::Measuring:
        return 256;
    default:
        return lStatus >= 10 && lStatus < RunStatus::Finished ? 216 : 0;
    }
}

qint32 PrintoutFor(qint32 lKind, qint32 lSampleStatus, bool bAltPatientReport, bool bExtendedView)
{
    using namespace ReviewKind;
    // The order of the checks matters: an unknown kind gives no printout before status is looked
    // at, and adjustors and unfinished samples always get a screen copy.
    if (!IsSingle(lKind))
        return NoPrintout;
    if (lKind == AdjustorType || lSampleStatus < RunStatus::Finished)
        return ScreenCopy;
    switch (lKind) {
    case PatientType:
        // The alternative patient report wins over the extended view.
        if (bAltPatientReport)
            return 4;
        return bExtendedView ? 5 : 3;
    case ControlType:
        return bExtendedView ? 7 : 6;
    // Reached by the single kind left after patient, adjustor and control.
    default:
        return bExtendedView ? 9 : 8;
    }
}

qint16 NumberCriterion(const QString &sText)
{
    bool bNumber = false;
    // toInt also fails on values beyond 32 bits, so "99999999999" gives 0, while "40000" is
    // clamped to 32767 and "-40000" to -32768.
    const qint32 lValue = sText.trimmed().toInt(&bNumber);
    if (!bNumber)
        return 0;
    return qint16(qBound<qint32>(SHRT_MIN, lValue, SHRT_MAX));
}

quint8 LevelCriterion(const QString &sText)
{
    if (sText.isEmpty())
        return 0;
    // Only the first character counts: "B" and "BX" both give 66.
    const char16_t code = sText.at(0).unicode();
    return code < 256 ? quint8(code) : 0;
}

QString LevelText(quint8 nLevel)
{
    // Inverse of LevelCriterion: 66 gives "B", and 0 gives "".
    return nLevel == 0 ? QString() : QString(QChar(nLevel));
}

const FoundLayout &FoundLayoutOf(qint32 lKind)
{
    // Rows follow the kinds from FirstType: Patient, Adjustor, Control, Verifier. A header with
    // text 0 is hidden by SetupFoundResLV, and the last two numbers are the column it narrows and
    // by how much.
    static const FoundLayout Layouts[] = {
        // Patient
        {{{{473, 1175},
           {30, 2225},
           {297, 1775},
           {235, 1475},
           {389, 1475},
           {538, 750},
           {401, 1470}}},
         3,
         50},
        // Adjustor
        {{{{473, 1175}, {538, 4580}, {63, 4580}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, 2, 105},
        // Control
        {{{{473, 1175}, {135, 3055}, {1150, 3055}, {538, 3055}, {0, 0}, {0, 0}, {0, 0}}}, 3, 110},
        // Verifier
        {{{{473, 1175}, {30, 3055}, {1151, 3055}, {600, 3055}, {0, 0}, {0, 0}, {0, 0}}}, 3, 110},
    };
    // A kind outside the four falls back to the patient layout rather than reading past the table.
    return Layouts[ReviewKind::IsSingle(lKind) ? lKind - ReviewKind::FirstType : 0];
}

} // namespace ReviewRules
