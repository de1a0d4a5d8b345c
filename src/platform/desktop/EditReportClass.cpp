/*
 * Edits the PatientLong.RPX report template in a form. The template is read at construction, and
 * each preview applies the edited text to example rows and renders the result as plain text.
 * Saving first applies the template; if that throws, the file on disk is left untouched. Close
 * unloads the form and is safe to call more than once, which matters because both close() and the
 * destructor call it.
 */
#include "platform/desktop/EditReportClass.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "components/StringTable.h"
#include "components/WholeFile.h"
#include "platform/desktop/LongPatientTemplate.h"
#include "platform/desktop/frmReportTemplate.h"

#include <QFile>

namespace {

// These are string-table numbers for the status texts; 6000 is the text that marks an unknown
// field.
constexpr qint32 ReadFailedText = 2708;
constexpr qint32 SavedText = 2709;
constexpr qint32 WriteFailedText = 2711;
constexpr qint32 UnknownFieldText = 6000;
const QString TemplateName = QStringLiteral("PatientLong.RPX");

// Lays out a table as aligned plain text. Each column is as wide as its heading or its widest
// cell, and columns are separated by two spaces. Cells beyond the last column are ignored, and
// short rows are padded with empty cells. For example, right-aligned columns "Test" and "Result"
// with the row "Na", "140" give widths 4 and 6, so the row becomes "Na" followed by seven spaces
// and "140".
QString TableText(const ReportTable &table)
{
    QList<qsizetype> widths;
    for (const ReportColumn &column : table.columns)
        widths << column.heading.size();
    for (const QStringList &row : table.rows)
        for (qsizetype i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    const auto line = [&](const QStringList &cells) {
        QStringList padded;
        for (qsizetype i = 0; i < widths.size(); ++i) {
            const QString cell = i < cells.size() ? cells[i] : QString();
            padded << (table.columns[i].alignment == ReportColumn::Alignment::Right
                           ? cell.rightJustified(widths[i])
                           : cell.leftJustified(widths[i]));
        }
        // trimmed() removes padding at both ends of the joined line.
        return padded.join(QStringLiteral("  ")).trimmed();
    };
    QStringList headings;
    for (const ReportColumn &column : table.columns)
        headings << column.heading;
    QStringList lines{line(headings)};
    for (const QStringList &row : table.rows)
        lines << line(row);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The registry's report path and the file name are concatenated directly, with no separator added
// between them.
EditReportClass::EditReportClass()
    : m_path(New<Registry>()->Get(Settings::PathToReports) + TemplateName)
{
    const auto strings = New<StringTable>();
    m_form = new frmReportTemplate;
    m_form->Arrange(*strings);
    QFile file(m_path);
    // If the file cannot be read, the template box stays empty and the status line shows the
    // reason; the form is still shown.
    if (file.open(QIODevice::ReadOnly))
        m_form->txtTemplate.setText(QString::fromUtf8(file.readAll()));
    else
        m_form->lblStatus.setCaption(strings->GetString(ReadFailedText).arg(file.errorString()));
    connect(&m_form->SScmdPreview, &Control::Click, this, &EditReportClass::preview);
    connect(&m_form->SScmdSave, &Control::Click, this, &EditReportClass::save);
    connect(&m_form->SScmdClose, &Control::Click, this, &EditReportClass::close);
    // The preview is filled before the form is shown, so the window opens with a rendered preview.
    preview();
    m_form->Show();
}

EditReportClass::~EditReportClass()
{
    Close();
}

void EditReportClass::Activate()
{
    // After Close the form is gone, so Activate does nothing.
    if (!m_form)
        return;
    m_form->Show();
    m_form->ZOrder(0);
}

void EditReportClass::Close()
{
    if (m_form)
        m_form->Unload();
    m_form.clear();
}

// Errors are returned as the preview text rather than raised, so a broken template shows its error
// in the preview box.
QString EditReportClass::PreviewOf(const QString &sTemplate)
{
    try {
        // A misspelt field shows by name where the report would print nothing.
        const ReportDocument document = LongPatientTemplate::Apply(
            sTemplate, LongPatientTemplate::ExampleRows(DisplayText()), [](const QString &sMember) {
                return New<StringTable>()->GetString(UnknownFieldText).arg(sMember);
            });
        // The title is underlined with as many '=' characters as it has, and an empty line follows
        // each block.
        QStringList parts{document.title, QString(document.title.size(), QLatin1Char('='))};
        for (const ReportBlock &block : document.blocks) {
            if (const auto *text = std::get_if<ReportText>(&block))
                parts << text->text;
            else
                parts << TableText(std::get<ReportTable>(block));
            parts << QString();
        }
        return parts.join(QLatin1Char('\n'));
    } catch (const ComError &error) {
        return error.description();
    }
}

void EditReportClass::preview()
{
    m_form->txtPreview.setText(PreviewOf(m_form->txtTemplate.Text()));
}

void EditReportClass::save()
{
    const QString text = m_form->txtTemplate.Text();
    const auto strings = New<StringTable>();
    try {
        // The template is applied to the example rows only as a check; its result is discarded.
        LongPatientTemplate::Apply(text, LongPatientTemplate::ExampleRows(DisplayText()));
    } catch (const ComError &error) {
        // A template that lays out no report is not written over the one that does.
        m_form->lblStatus.setCaption(error.description());
        preview();
        return;
    }
    // A failed write leaves the status line showing the reason, and the preview is not refreshed.
    if (const std::optional<WholeFile::Failure> failure = WholeFile::Write(m_path, text.toUtf8())) {
        m_form->lblStatus.setCaption(strings->GetString(WriteFailedText).arg(failure->reason));
        return;
    }
    m_form->lblStatus.setCaption(strings->GetString(SavedText));
    // After a successful save, the preview is rebuilt from the text that was saved.
    preview();
}

void EditReportClass::close()
{
    // The form is unloaded before FinishEditing is emitted, so listeners find the editor already
    // closed.
    Close();
    emit FinishEditing();
}
