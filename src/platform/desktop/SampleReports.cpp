/*
 * Builds the printed report and the template rows of one stored sample. Each call makes a new
 * SampleReport from the entry of Reports whose number matches. FindSample fetches the sample of
 * that entry's kind and keeps its identification lines, template members, comments and verifier
 * limits in the object's fields. ShownResults and RangeOf read those fields afterwards, so
 * FindSample has to run first. ShownResults puts the results in the review screen's order and
 * records where each ratio's members land. ResultsTable then turns them into rows, with each
 * ratio's row placed after its denominator's.
 */
#include "platform/desktop/SampleReports.h"

#include "components/ComponentRegistry.h"
#include "components/DisplayText.h"
#include "components/ReviewData.h"
#include "components/StringTable.h"
#include "components/VerifierRangeText.h"
#include "components/WorklistData.h"
#include "platform/desktop/RatioText.h"
#include "rules/RatioValue.h"
#include "rules/ReportingUnit.h"
#include "rules/ResultOrder.h"
#include "rules/ResultText.h"

#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace {

using Alignment = ReportColumn::Alignment;

// Chooses which sample collaborator FindSample fetches and which range RangeOf shows.
enum class Kind { Patient, Control, Verifier };

struct Report
{
    qint32 number;
    Kind kind;
    qint32 title; // text number
    // Adds the kit lot, counts and dilution columns and their cells.
    bool extended;
    // Lists every patient range of a test, each under its name, and prints the patient's comments;
    // in Reports only report 4 sets it.
    bool allRanges;
};

// Document and MemberRows look entries up here by number, and a number not listed gives nothing.
// Reports 3 and 5 share a title, as do 6 and 7, and 8 and 9.
constexpr Report Reports[] = {
    {3, Kind::Patient, 5331, false, false}, {4, Kind::Patient, 5493, false, true},
    {5, Kind::Patient, 5331, true, false},  {6, Kind::Control, 5332, false, false},
    {7, Kind::Control, 5332, true, false},  {8, Kind::Verifier, 5333, false, false},
    {9, Kind::Verifier, 5333, true, false},
};

// Texts of the identification and of the column headings.
namespace Text {
constexpr qint32 Cup = 474;
constexpr qint32 Accession = 31;
constexpr qint32 Name = 394;
constexpr qint32 PatientID = 391;
constexpr qint32 Sex = 396;
constexpr qint32 BirthDate = 97;
constexpr qint32 Physician = 404;
constexpr qint32 Comments = 119;
constexpr qint32 ControlName = 136;
constexpr qint32 ControlLot = 134;
constexpr qint32 ControlSource = 143;
constexpr qint32 ControlLevel = 130;
constexpr qint32 Expiration = 227;
constexpr qint32 VerifierLot = 604;
constexpr qint32 VerifierLevel = 601;
constexpr qint32 SampleRead = 477;
constexpr qint32 Test = 1161;
constexpr qint32 Result = 461;
constexpr qint32 Units = 587;
constexpr qint32 Flags = 5491;
constexpr qint32 Range = 5492;
constexpr qint32 Measured = 570;
constexpr qint32 KitLot = 283;
constexpr qint32 Counts = 146;
constexpr qint32 Dilution = 188;
constexpr qint32 Male = 326;
constexpr qint32 Female = 230;
constexpr qint32 NoResults = 5329;
constexpr qint32 Error = 216;
} // namespace Text

class SampleReport
{
public:
    // Each SampleReport serves one call: FindSample appends to m_lines and never clears it, so a
    // second use would repeat the identification lines.
    explicit SampleReport(const Report &report)
        : m_report(report), m_texts(New<StringTable>()), m_factory(New<CollabFactory>())
    {}

    // Gives nothing when FindSample finds no sample. Otherwise the blocks are, in order: the
    // identification lines joined by newlines and ending with the read time, then the results
    // table or the no-results text, then the comments. The comments block appears only when
    // FindSample kept some, which it does only for the long patient report.
    std::optional<ReportDocument> Make(qint32 sampleKey)
    {
        ReportDocument document{Caption(m_report.title), {}, {}};
        const std::shared_ptr<SampleCollab> sample = FindSample(sampleKey);
        if (!sample)
            return std::nullopt;
        // The read time goes after the identification lines that FindSample has just appended.
        m_lines.append(Field(Text::SampleRead, DateTime(sample->TimeRead())));
        document.blocks.append(ReportText{m_lines.join(QLatin1Char('\n'))});
        document.blocks.append(ResultsTable(sampleKey));
        if (!m_comments.isEmpty())
            document.blocks.append(ReportText{Field(Text::Comments, m_comments)});
        sample->Close();
        return document;
    }

    // The sample's members with each result's, one row per result (the sample's alone without a
    // result), under the names of the long patient report's template.
    std::optional<QVariantList> MemberRows(qint32 sampleKey)
    {
        const std::shared_ptr<SampleCollab> sample = FindSample(sampleKey);
        if (!sample)
            return std::nullopt;
        // This is added after FindSample has set the members, so every kind's rows carry the read
        // time; a control or verifier sample has no other sample member.
        m_members.insert(QStringLiteral("TimeRead"), DateTime(sample->TimeRead()));
        QVariantList rows;
        for (const ResultCells &cells : ShownResults(sampleKey).results) {
            // Each row starts as a copy of the sample's members and then takes the result's cells.
            QVariantMap row = m_members;
            row.insert(QStringLiteral("TestName"), cells.test);
            row.insert(QStringLiteral("Result"), cells.value);
            row.insert(QStringLiteral("Units"), cells.units);
            row.insert(QStringLiteral("Flag"), cells.flags);
            row.insert(QStringLiteral("Range"), cells.range);
            rows.append(row);
        }
        // A sample without results still gives one row, holding only its own members.
        if (rows.isEmpty())
            rows.append(m_members);
        sample->Close();
        return rows;
    }

private:
    QString Caption(qint32 number) const { return m_texts->GetString(number); }
    // A caption that the screens end with a colon keeps one.
    QString Field(qint32 caption, const QString &value) const
    {
        // A caption "Name:" with the value "Smith" gives "Name: Smith", and so does a caption
        // "Name".
        QString name = Caption(caption);
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        return name + QStringLiteral(": ") + value;
    }
    // Dates, times and numbers are all written through m_shown's formats.
    QString Date(const QDate &date) const { return m_shown.Date(date); }
    QString DateTime(const QDateTime &time) const { return m_shown.DateTime(time); }
    QString Number(double value, qint16 decimals) const { return m_shown.Number(value, decimals); }

    // The sample of the report's kind with that key, positioned, with its identification kept.
    std::shared_ptr<SampleCollab> FindSample(qint32 sampleKey)
    {
        // Each case fetches by key and returns null when FetchByKey fails, so Make and MemberRows
        // then give nothing.
        switch (m_report.kind) {
        case Kind::Patient: {
            auto patient = m_factory->GetPatSampleCollab();
            if (!patient->FetchByKey(sampleKey))
                return nullptr;
            // Empty parts are dropped before the join: a last name "Smith" with an empty first
            // name gives "Smith", and both names give "Smith, Ann".
            QStringList names{patient->LastName().trimmed(), patient->FirstName().trimmed()};
            names.removeAll(QString());
            const QString name = names.join(QStringLiteral(", "));
            const qint32 sex = patient->Sex();
            // Sex 1 is male and 2 is female; any other value leaves the field empty, but the field
            // is still printed.
            const QString sexText = sex == 1   ? Caption(Text::Male)
                                    : sex == 2 ? Caption(Text::Female)
                                               : QString();
            const QString birthDate = Date(patient->Birthdate());
            m_lines << Field(Text::Cup, QString::number(patient->SampleCupNum()))
                    << Field(Text::Accession, patient->AccNum()) << Field(Text::Name, name)
                    << Field(Text::PatientID, patient->Identifier()) << Field(Text::Sex, sexText)
                    << Field(Text::BirthDate, birthDate)
                    << Field(Text::Physician, patient->PhysicianName());
            // Only the long patient report prints the comments; the template members below carry
            // them for every patient report.
            if (m_report.allRanges)
                m_comments = patient->Comments();
            m_members = {{QStringLiteral("SampleCupNum"), patient->SampleCupNum()},
                         {QStringLiteral("AccNum"), patient->AccNum()},
                         {QStringLiteral("LastName"), patient->LastName().trimmed()},
                         {QStringLiteral("FirstName"), patient->FirstName().trimmed()},
                         {QStringLiteral("Identifier"), patient->Identifier()},
                         {QStringLiteral("Sex"), sexText},
                         {QStringLiteral("Birthdate"), birthDate},
                         {QStringLiteral("PhysicianName"), patient->PhysicianName()},
                         {QStringLiteral("Comments"), patient->Comments()}};
            return patient;
        }
        case Kind::Control: {
            auto control = m_factory->GetCtlSampleCollab();
            if (!control->FetchByKey(sampleKey))
                return nullptr;
            m_lines << Field(Text::Cup, QString::number(control->SampleCupNum()))
                    << Field(Text::ControlName, control->ControlName())
                    << Field(Text::ControlLot, control->ControlLot())
                    << Field(Text::ControlSource, control->ControlSource())
                    << Field(Text::ControlLevel, QString::number(control->ControlLevel()))
                    << Field(Text::Expiration, Date(control->Expiration()));
            return control;
        }
        default: {
            auto verifier = m_factory->GetVerSampleCollab();
            if (!verifier->FetchByKey(sampleKey))
                return nullptr;
            m_lines << Field(Text::Cup, QString::number(verifier->SampleCupNum()))
                    << Field(Text::Accession, verifier->AccNum())
                    << Field(Text::VerifierLot, verifier->VerifierLotNum())
                    << Field(Text::VerifierLevel, verifier->VerifierLevel()
                                                      ? QString(QChar(verifier->VerifierLevel()))
                                                      : QString());
            // Kept for RangeOf, which shows this same range for every result of a verifier sample.
            m_verifierLimits = {verifier->VerifierLowRange(), verifier->VerifierHighRange()};
            return verifier;
        }
        }
    }

    using LimitText = std::function<QString(double)>;

    // Every row has exactly the table's column count, six or nine for an extended report, ratio
    // rows included. A sample without results gives the no-results text instead of a table.
    ReportBlock ResultsTable(qint32 sampleKey)
    {
        ReportTable table;
        table.columns = {
            {Caption(Text::Test), Alignment::Left},  {Caption(Text::Result), Alignment::Right},
            {Caption(Text::Units), Alignment::Left}, {Caption(Text::Flags), Alignment::Centre},
            {Caption(Text::Range), Alignment::Left}, {Caption(Text::Measured), Alignment::Left}};
        if (m_report.extended)
            table.columns << ReportColumn{Caption(Text::KitLot), Alignment::Left}
                          << ReportColumn{Caption(Text::Counts), Alignment::Right}
                          << ReportColumn{Caption(Text::Dilution), Alignment::Right};
        const SampleResults sample = ShownResults(sampleKey);
        if (sample.results.isEmpty())
            return ReportText{Caption(Text::NoResults)};
        // Index of the next ratio to place. Ratios are taken in list order, each checked only
        // against the row just added, so a ratio's row lands right after its denominator's. For
        // example, results A and B with one ratio whose denominator index is 1 give rows A, B,
        // then the ratio.
        qsizetype ratio = 0;
        for (qsizetype index = 0; index < sample.results.size(); ++index) {
            const ResultCells &cells = sample.results[index];
            QStringList row{cells.test,  cells.value, cells.units,
                            cells.flags, cells.range, cells.measured};
            if (m_report.extended)
                row << cells.kitLot << cells.counts << cells.dilution;
            table.rows.append(row);
            // A ratio's row follows its denominator's.
            if (ratio < sample.ratios.size() && index == sample.ratios[ratio].denominatorIndex)
                AppendRatio(table, sample, sample.ratios[ratio++]);
        }
        return table;
    }

    // What the report prints of one result, and what its ratios are computed from.
    struct ResultCells
    {
        // Matched against the result IDs of the ordering and of the ratios.
        qint32 resultID = 0;
        // The stored result's decimals; a ratio uses the smaller of its two members' values.
        qint16 decimals = 0;
        QString test, value, units, flags, range, measured, kitLot, counts, dilution;
    };

    // A ratio of the sample: its name and state, and where its members stand among the results.
    struct ShownRatio
    {
        QString name;
        qint32 status = 0;
        // These are indices into SampleResults::results, not result IDs.
        qsizetype numeratorIndex = 0;
        qsizetype denominatorIndex = 0;
    };

    struct SampleResults
    {
        QList<ResultCells> results;
        QList<ShownRatio> ratios;
    };

    // The sample's results in the order the review screen lists them.
    SampleResults ShownResults(qint32 sampleKey)
    {
        // Results are read in the order the results query returns them, then reordered below.
        QList<ResultCells> stored;
        const auto results = m_factory->GetResultsCollab();
        const auto texts = New<ResultTextCollab>();
        results->FetchBySample(sampleKey, QString());
        for (bool more = results->MoveFirst(); more; more = results->MoveNext()) {
            // Formatted with the display's number format; Units() and Flags() are read from the
            // same collaborator right after this call.
            const QString value =
                texts->GetResultText(results->ResultID(), qint16(m_shown.Formats().number));
            // Counts are written with no decimals. RangeOf reads the range while the results
            // collaborator is still on this row.
            stored.append({results->ResultID(), results->Decimals(), results->TestName(), value,
                           texts->Units(), texts->Flags(), RangeOf(*results),
                           DateTime(results->ResultTime()), KitLotText(results->KitLot()),
                           Number(results->CPS(), 0), QString::number(results->Dilution())});
        }
        results->Close();

        // A ratio's name and state; its members are the order's.
        struct Named
        {
            QString name;
            qint32 status;
        };
        // named and ratios are filled in step, so the ratio number in an ordering entry indexes
        // both.
        QList<Named> named;
        QList<ResultOrder::Ratio> ratios;
        const auto ratioRows = m_factory->GetRatioResultsCollab();
        if (ratioRows->FetchBySample(sampleKey)) {
            for (bool more = ratioRows->MoveFirst(); more && !ratioRows->Eof();
                 more = ratioRows->MoveNext()) {
                named.append({ratioRows->RatioName(), ratioRows->Status()});
                ratios.append({ratioRows->NumeratorResultID(), ratioRows->DenominatorResultID()});
            }
        }
        ratioRows->Close();

        // Result IDs in stored order, which are what ResultOrder's listing takes.
        QList<qint32> storedIDs;
        for (const ResultCells &cells : std::as_const(stored))
            storedIDs.append(cells.resultID);
        SampleResults shown;
        // Copies the result with that ID into the shown list and returns its new index, or nothing
        // if no stored result has that ID.
        const auto place = [&](qint32 resultID) -> std::optional<qsizetype> {
            for (const ResultCells &cells : std::as_const(stored)) {
                if (cells.resultID == resultID) {
                    shown.results.append(cells);
                    return shown.results.size() - 1;
                }
            }
            return std::nullopt;
        };
        // The latest numerator and denominator placed; they are kept across entries until a ratio
        // row uses them. A ratio row that comes before either has been placed is left out.
        std::optional<qsizetype> numerator;
        std::optional<qsizetype> denominator;
        for (const ResultOrder::Entry &entry : ResultOrder(ratios).Listing(storedIDs)) {
            switch (entry.role) {
            case ResultOrder::Alone:
                place(entry.resultID);
                break;
            case ResultOrder::Numerator:
                numerator = place(entry.resultID);
                break;
            case ResultOrder::Denominator:
                denominator = place(entry.resultID);
                break;
            case ResultOrder::RatioRow:
                if (numerator && denominator)
                    shown.ratios.append({named[entry.ratio].name, named[entry.ratio].status,
                                         *numerator, *denominator});
                break;
            }
        }
        return shown;
    }

    // The ratio's row, its value as the review screen shows it: the same rules over the same
    // member texts give its value, or the error text where the screen shows that.
    void AppendRatio(ReportTable &table, const SampleResults &sample, const ShownRatio &ratio) const
    {
        const ResultCells &first = sample.results[ratio.numeratorIndex];
        const ResultCells &second = sample.results[ratio.denominatorIndex];
        // NoRatioText marks a missing value. It stays when RatioFaultOf reports a fault for the
        // status and units, and RatioText may return it too; either way the row shows the error
        // caption.
        QString value = NoRatioText;
        if (!RatioFaultOf(ratio.status, first.units, second.units))
            value = RatioText(first.value, second.value, std::min(first.decimals, second.decimals),
                              m_shown.Formats().number);
        if (value == NoRatioText)
            value = Caption(Text::Error);
        // Only the name and value cells are filled, and the empty rest keeps the row at the
        // table's column count.
        QStringList row{ratio.name, value, QString(), QString(), QString(), QString()};
        if (m_report.extended)
            row << QString() << QString() << QString();
        table.rows.append(row);
    }

    QString RangeOf(ResultsCollab &result)
    {
        // Limits are stored like the results, so they are shown in the result's unit.
        const double rangeFactor = result.RangeFactor();
        const ShownUnit unit{result.UnitFactor(), result.Decimals()};
        // Captures unit and rangeFactor by reference and is used only within this call; a limit
        // that ShownValueText cannot write becomes an empty string.
        const LimitText limit = [&](double value) {
            return ShownValueText(value, unit, m_shown.Formats().number, rangeFactor)
                .value_or(QString());
        };
        switch (m_report.kind) {
        case Kind::Patient: {
            const auto ranges = m_factory->GetPatRangesCollab();
            QStringList listed;
            // A key of zero or a failed fetch gives an empty cell. Only the first range is taken
            // unless the report lists them all, and listed ranges go one per line.
            if (result.PatRangesKey() != 0 && ranges->FetchByKey(result.PatRangesKey())) {
                for (bool more = ranges->MoveFirst(); more; more = ranges->MoveNext()) {
                    listed << PatientRange(*ranges, limit);
                    if (!m_report.allRanges)
                        break;
                }
            }
            ranges->Close();
            return listed.join(QLatin1Char('\n'));
        }
        case Kind::Control: {
            const auto limits = m_factory->GetCtlRangesCollab();
            QString range;
            // Written as "low - high"; with no limits row the cell stays empty.
            if (result.CtlRangesKey() != 0 && limits->FetchByKey(result.CtlRangesKey()) &&
                limits->MoveFirst())
                range =
                    limit(limits->LowLimit()) + QStringLiteral(" - ") + limit(limits->HighLimit());
            limits->Close();
            return range;
        }
        default:
            // Uses the limits FindSample kept, so every result of a verifier sample shows the same
            // range.
            return VerifierRangeText(m_shown, m_verifierLimits.first, m_verifierLimits.second);
        }
    }

    // The range as results review shows it; the long report names every range.
    QString PatientRange(PatRangesCollab &range, const LimitText &limit) const
    {
        // PatientRangeText combines the limits with their operators and writes each limit through
        // limit. The name is put in front only in the long report, and only when neither the text
        // nor the name is empty.
        const QString text = PatientRangeText(range.LowLimit(), range.LowOperator(),
                                              range.HighLimit(), range.HighOperator(), limit);
        if (m_report.allRanges && !text.isEmpty() && !range.RangeName().isEmpty())
            return range.RangeName() + QStringLiteral(": ") + text;
        return text;
    }

    // Refers to an entry of the static Reports table, which outlives every SampleReport.
    const Report &m_report;
    std::shared_ptr<StringTable> m_texts;
    std::shared_ptr<CollabFactory> m_factory;
    const DisplayText m_shown;
    // Identification lines, filled by FindSample and joined by Make.
    QStringList m_lines;
    // The sample's members under the names of the long patient report's template.
    QVariantMap m_members;
    QString m_comments;
    // Low and high range of a verifier sample; FindSample sets them only for that kind.
    std::pair<double, double> m_verifierLimits;
};

} // namespace

namespace SampleReports {

// The search stops at the first entry with that number, and each match builds a new SampleReport
// for this call alone.
std::optional<ReportDocument> Document(qint32 reportNumber, qint32 sampleKey)
{
    for (const Report &report : Reports) {
        if (report.number == reportNumber)
            return SampleReport(report).Make(sampleKey);
    }
    return std::nullopt;
}

// Same lookup as Document, with a new object, so the sample is fetched again.
std::optional<QVariantList> MemberRows(qint32 reportNumber, qint32 sampleKey)
{
    for (const Report &report : Reports) {
        if (report.number == reportNumber)
            return SampleReport(report).MemberRows(sampleKey);
    }
    return std::nullopt;
}

} // namespace SampleReports
