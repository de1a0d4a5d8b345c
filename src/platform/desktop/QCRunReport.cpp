/*
 * Builds the report of one QC run. Document reads the run, together with the level's charted runs,
 * from the QC run reader. Composer turns it into four blocks in order: a one-row table about the
 * run, a one-row table of the value against the level's targets, a line on the rule that fired,
 * and a chart of the level's runs. The chart has guide lines for the mean, ±1 to ±3 SD and the
 * limits. Stored values are converted to the test's reporting unit before they are charted or
 * written.
 */
#include "platform/desktop/QCRunReport.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/DisplayText.h"
#include "components/QCLogData.h"
#include "components/QCRuleText.h"
#include "components/ReviewData.h"
#include "components/StringTable.h"
#include "rules/ReportingUnit.h"
#include "rules/WestgardRules.h"

namespace {

using Alignment = ReportColumn::Alignment;

// Text numbers looked up in the string table for every heading and sentence of the report.
constexpr qint32 TitleText = 5336;
constexpr qint32 TestText = 1161;
constexpr qint32 StatusText = 527;
constexpr qint32 ControlText = 5460;
constexpr qint32 LotText = 5461;
constexpr qint32 LevelText = 5462;
constexpr qint32 KitLotText = 5463;
constexpr qint32 CompletedText = 5464;
constexpr qint32 ValueText = 5465;
constexpr qint32 MeanText = 5466;
constexpr qint32 SDText = 5467;
constexpr qint32 LowLimitText = 5468;
constexpr qint32 HighLimitText = 5469;
constexpr qint32 RuleFiredText = 5470;
constexpr qint32 NoRuleText = 5471;
constexpr qint32 ChartText = 5472;
constexpr qint32 NoRunText = 5473;
constexpr qint32 UnitsText = 5474;
constexpr qint32 FlagsText = 5491;
constexpr qint32 SourceText = 5476;

// The status texts of the QC log: accepted, rejected, anything else a warning.
qint32 StatusTextOf(qint32 status)
{
    return status == 1 ? 1421 : status == 2 ? 1422 : 1423;
}

// The run's value reads as results review shows the result, its units those review names, and
// the level's targets, limits and SD lines as control entry and review show them: all in the
// unit the test is shown in, with its decimals.
class Composer
{
public:
    // Initialisers run in declaration order, so m_shown exists before m_value asks for its number
    // format, and Units() is read after GetResultText is called. The references to run and texts
    // are held, not copied, so a Composer must not outlive them.
    Composer(const QCRunDetail &run, const StringTable &texts, ResultTextCollab &resultText)
        : m_run(run), m_texts(texts),
          m_value(
              resultText.GetResultText(run.ResultID, qint16(m_shown.Formats().number)).trimmed()),
          m_units(resultText.Units().trimmed())
    {}

    ReportDocument document() const
    {
        // Always portrait; the four blocks print in this order.
        return {m_texts.GetString(TitleText),
                ReportDocument::Orientation::Portrait,
                {about(), values(), rule(), chart()}};
    }

private:
    QString text(qint32 number) const { return m_texts.GetString(number); }
    // Where a stored value stands on the chart.
    double shown(double stored) const { return InReportingUnit(stored, m_run.UnitFactor); }
    // A target, a limit or an SD line as control entry's boxes and results review show it.
    QString target(double stored) const
    {
        // A value that ShownValueText cannot write becomes an empty cell instead of failing the
        // report.
        return ShownValueText(stored, {m_run.UnitFactor, m_run.Decimals}, m_shown.Formats().number)
            .value_or(QString());
    }

    ReportTable about() const
    {
        // The headings and the single row line up index by index; the level and the kit lot are
        // right-aligned numbers.
        return {{{text(TestText), Alignment::Left},
                 {text(ControlText), Alignment::Left},
                 {text(SourceText), Alignment::Left},
                 {text(LotText), Alignment::Left},
                 {text(LevelText), Alignment::Right},
                 {text(KitLotText), Alignment::Right},
                 {text(CompletedText), Alignment::Left},
                 {text(StatusText), Alignment::Left}},
                {{m_run.TestName, m_run.ControlName, m_run.ControlSource, m_run.ControlLot,
                  QString::number(m_run.LevelNum), QString::number(m_run.KitLot),
                  m_shown.DateTime(m_run.TimeCompleted), text(StatusTextOf(m_run.Status))}}};
    }

    ReportTable values() const
    {
        return {{{text(ValueText), Alignment::Right},
                 {text(MeanText), Alignment::Right},
                 {text(SDText), Alignment::Right},
                 {text(LowLimitText), Alignment::Right},
                 {text(HighLimitText), Alignment::Right},
                 {text(UnitsText), Alignment::Left},
                 {text(FlagsText), Alignment::Centre}},
                {{m_value, target(m_run.Mean), target(m_run.SD), target(m_run.LowLimit),
                  target(m_run.HighLimit), m_units, m_run.Flags}}};
    }

    ReportText rule() const
    {
        // An empty rule means none fired; otherwise the rule's text fills the %1 of the fired-rule
        // sentence.
        return {m_run.Rule.isEmpty() ? text(NoRuleText)
                                     : text(RuleFiredText).arg(QCRuleText(m_run.Rule, m_texts))};
    }

    ReportChart chart() const
    {
        ReportChart chart;
        // The caption counts the level runs that were read.
        chart.caption = text(ChartText).arg(m_run.LevelRuns.size());
        for (const QCRunDetail::LevelRun &run : m_run.LevelRuns) {
            // A point is flagged unless its status is 1, the code StatusTextOf reads as accepted.
            chart.points.append(
                {shown(run.Value), m_shown.Date(run.TimeCompleted.date()), run.Status != 1});
            // The printed run is found by its ID; if it is not among the level runs, marked keeps
            // its default.
            if (run.QCRunID == m_run.QCRunID)
                chart.marked = chart.points.size() - 1;
        }
        chart.guides.append({text(MeanText) + QLatin1Char(' ') + target(m_run.Mean),
                             shown(m_run.Mean), ReportChart::Tone::Target});
        const ReportChart::Tone tones[] = {ReportChart::Tone::Faint, ReportChart::Tone::Warning,
                                           ReportChart::Tone::Alarm};
        // Six guides, for sds 1, 2 and 3, each with + before -, toned by how far out they lie.
        // E.g. sds 2 with sign -1 is labelled "-2 <SD text> <value>" in the warning tone.
        for (int sds = 1; sds <= 3; ++sds) {
            for (int sign : {1, -1}) {
                const double value = ControlLimit(m_run.Mean, m_run.SD, sds, sign);
                chart.guides.append({QStringLiteral("%1%2 %3 %4")
                                         .arg(sign > 0 ? QLatin1Char('+') : QLatin1Char('-'))
                                         .arg(sds)
                                         .arg(text(SDText), target(value)),
                                     shown(value), tones[sds - 1]});
            }
        }
        // The limits come last, so the guide list runs mean, SD lines, limits; the label placer
        // orders by position, not by this list.
        chart.guides.append({text(LowLimitText) + QLatin1Char(' ') + target(m_run.LowLimit),
                             shown(m_run.LowLimit), ReportChart::Tone::Limit});
        chart.guides.append({text(HighLimitText) + QLatin1Char(' ') + target(m_run.HighLimit),
                             shown(m_run.HighLimit), ReportChart::Tone::Limit});
        return chart;
    }

    const QCRunDetail &m_run;
    const StringTable &m_texts;
    const DisplayText m_shown;
    const QString m_value;
    const QString m_units;
};

} // namespace

namespace QCRunReport {

ReportDocument Document(qint32 lQCRunID)
{
    const auto texts = New<StringTable>();
    // ChartedRuns is passed as the number of the level's runs to read for the chart.
    const std::optional<QCRunDetail> run = New<QCRunReader>()->ReadRun(lQCRunID, ChartedRuns);
    // A missing run throws InvalidArgument with the run ID in the message; no partial document is
    // returned.
    if (!run)
        throw ComError(ComError::InvalidArgument, QStringLiteral("ReportManager"),
                       texts->GetString(NoRunText).arg(lQCRunID));
    // The Composer only borrows the run and texts, which live until this statement ends.
    return Composer(*run, *texts, *New<ResultTextCollab>()).document();
}

} // namespace QCRunReport
