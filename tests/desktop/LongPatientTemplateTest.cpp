/*
 * Tests the long patient report's template language. LongPatientTemplate::Apply turns a text
 * layout and the example patient's rows into a ReportDocument, or throws a ComError naming the
 * faulty line. DocumentText flattens a document to one string, so each case compares a single
 * expected text. Further tests put a template file in the reports folder for NumberedReports, and
 * check how EditReportClass::PreviewOf shows either the report or the template's error.
 */
#include "ReportFixture.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "platform/desktop/EditReportClass.h"
#include "platform/desktop/LongPatientTemplate.h"
#include "platform/desktop/NumberedReports.h"
#include "platform/services/DisplayFormatter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// One template case: its test name, the template text and the expected result.
struct TemplateCase
{
    const char *name;
    const char *layout;
    const char *expected; // the document as text, or the error's description
};

void PrintTo(const TemplateCase &c, std::ostream *out)
{
    *out << c.name;
}

// The example patient written in the first display formats.
QVariantList ExampleRows()
{
    // Uses default DisplayFormats with a fresh formatter, so the example's dates follow the first
    // display formats.
    return LongPatientTemplate::ExampleRows(
        DisplayText(DisplayFormats{}, std::make_shared<DisplayFormatter>()));
}

// The document as one text: title, then "T:" paragraphs and "|"-joined table lines.
QString DocumentText(const ReportDocument &document)
{
    QStringList parts{document.title};
    if (document.orientation == ReportDocument::Orientation::Landscape)
        parts << QStringLiteral("landscape");
    for (const ReportBlock &block : document.blocks) {
        if (const auto *text = std::get_if<ReportText>(&block)) {
            parts << QStringLiteral("T:") + text->text;
            continue;
        }
        // Any block that is not text is taken as a table; its heading line marks right-aligned
        // columns with ">".
        const auto &table = std::get<ReportTable>(block);
        QStringList headings;
        for (const ReportColumn &column : table.columns)
            headings << column.heading + (column.alignment == ReportColumn::Alignment::Right
                                              ? QStringLiteral(">")
                                              : QString());
        parts << headings.join(QLatin1Char('|'));
        for (const QStringList &row : table.rows)
            parts << row.join(QLatin1Char('|'));
    }
    return parts.join(QLatin1Char('\n'));
}

class LongPatientTemplateTest : public testing::TestWithParam<TemplateCase>
{};

TEST_P(LongPatientTemplateTest, LaysOutTheReportOrNamesTheLineAtFault)
{
    const TemplateCase &layout = GetParam();
    QString result;
    // A template that fails must throw ComError with InvalidValue, and its description is then
    // compared instead of the document.
    try {
        result = DocumentText(
            LongPatientTemplate::Apply(QString::fromLatin1(layout.layout), ExampleRows()));
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), ComError::InvalidValue);
        result = error.description();
    }
    EXPECT_EQ(result, QString::fromLatin1(layout.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LongPatientTemplateTest,
    testing::Values(
        TemplateCase{"FieldsFromThePatient",
                     "# comment\n\nTITLE Report {LastName}\nTEXT {AccNum} {{x} {Unknown}.",
                     "Report SAMPLE\nT:A240117 {x} ."},
        TemplateCase{"OneLinePerResult",
                     "TITLE R\nLANDSCAPE\nTABLE Test=TestName|Value=Result:right",
                     "R\nlandscape\nTest|Value>\nTSH|5.12\nFT4|1.10"},
        TemplateCase{"NoTitle", "TEXT alone", "Line 1: the template has no TITLE line."},
        TemplateCase{"TwoTitles", "TITLE A\nTITLE B", "Line 2: the title is given twice."},
        TemplateCase{"UnknownKeyword", "TITLE A\nFOOTER x",
                     "Line 2: \"FOOTER\" is not TITLE, LANDSCAPE, TEXT or TABLE."},
        TemplateCase{"ColumnWithoutMember", "TITLE A\n\nTABLE Test",
                     "Line 3: a table column is written <heading>=<member>."},
        TemplateCase{"BadAlignment", "TITLE A\nTABLE Test=TestName:left",
                     "Line 2: a column aligns right or centre."}),
    [](const testing::TestParamInfo<TemplateCase> &info) { return std::string(info.param.name); });

TEST_F(ReportFixture, TheLongPatientReportFollowsTheTemplateInTheReportsFolder)
{
    const QString folder = tempPath(QStringLiteral("templates"));
    QDir().mkpath(folder);
    // The reports path is saved with a trailing slash, and PatientLong.RPX in that folder holds
    // the layout.
    New<Registry>()->Save(Settings::PathToReports, folder + QLatin1Char('/'));
    QFile layout(folder + QStringLiteral("/PatientLong.RPX"));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.write("TITLE Patient {LastName}\nTABLE Test=TestName\n");
    layout.close();
    // Report number 4 reads that template, giving a title with the patient's last name and one row
    // per result; report 3 does not use it.
    const std::optional<ReportDocument> document =
        NumberedReports::Document(4, 0, ExampleRows(), QDateTime(), QDateTime());
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(DocumentText(*document), QStringLiteral("Patient SAMPLE\nTest\nTSH\nFT4"));
    // Another patient report keeps the plain table of its rows.
    EXPECT_NE(NumberedReports::Document(3, 0, ExampleRows(), QDateTime(), QDateTime())->title,
              QStringLiteral("Patient SAMPLE"));
}

// The preview writes its example in the stored display formats.
TEST_F(ReportFixture, ThePreviewShowsTheReportOrWhyTheTemplateCannotBeRead)
{
    // The preview pads table columns with spaces, so TSH and 5.12 share a line separated by one or
    // more spaces. A template error comes back as its description instead of an exception.
    EXPECT_TRUE(EditReportClass::PreviewOf(QStringLiteral("TITLE Long\nTABLE Test=TestName|"
                                                          "Result=Result:right"))
                    .contains(QRegularExpression(QStringLiteral("\\nTSH +5\\.12\\n"))));
    EXPECT_EQ(EditReportClass::PreviewOf(QStringLiteral("TEXT x")),
              QStringLiteral("Line 1: the template has no TITLE line."));
}

// A member the report does not carry is named in the preview, in a text and in a table, where
// the printed report would leave it blank.
TEST_F(ReportFixture, ThePreviewNamesAFieldTheReportDoesNotKnow)
{
    const QString preview = EditReportClass::PreviewOf(
        QStringLiteral("TITLE Long\nTEXT Ward: {Ward} of {LastName}\nTABLE Test=TestName|"
                       "Lot=KitLot"));
    EXPECT_TRUE(preview.contains(QStringLiteral("Ward: [unknown field {Ward}] of SAMPLE")))
        << preview.toStdString();
    EXPECT_TRUE(preview.contains(
        QRegularExpression(QStringLiteral("TSH +\\[unknown field \\{KitLot\\}\\]"))))
        << preview.toStdString();
    // Apply itself leaves an unknown field blank, so "{Ward}x" becomes "x".
    const ReportDocument printed =
        LongPatientTemplate::Apply(QStringLiteral("TITLE {Ward}x"), ExampleRows());
    EXPECT_EQ(printed.title, QStringLiteral("x"));
}

} // namespace
