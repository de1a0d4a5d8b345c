#pragma once

#include "components/EditReport.h"

#include <QPointer>
#include <QString>

class frmReportTemplate;

// The template editor over the file PatientLong.RPX in the folder of report templates. Save
// writes only a template that lays out a report; the preview is the report the report manager
// prints for an example patient.
class EditReportClass final : public EditReport
{
    Q_OBJECT
public:
    EditReportClass();
    ~EditReportClass() override;

    void Activate() override;
    void Close() override;

    // The text shown in the preview box for a template: its title, paragraphs and tables as
    // plain text, or why the template cannot be read.
    static QString PreviewOf(const QString &sTemplate);

private:
    void preview();
    void save();
    void close();

    QString m_path;
    QPointer<frmReportTemplate> m_form;
};
