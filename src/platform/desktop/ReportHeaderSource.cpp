/*
 * Builds the header for a report printed now, pairing string-table captions with the configuration
 * record's laboratory and instrument, the current date and time, and the session's user ID. The
 * configuration recordset is opened and closed within SiteOfConfiguration, and a ComError there
 * leaves both site values empty rather than failing the report.
 */
#include "platform/desktop/ReportHeaderSource.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/ConfigData.h"
#include "components/DisplayText.h"
#include "components/Session.h"
#include "components/StringTable.h"

#include <QDateTime>

namespace {

// String-table numbers of the four captions and of the page-number pattern.
constexpr qint32 LaboratoryText = 5320;
constexpr qint32 InstrumentText = 5321;
constexpr qint32 DateText = 5322;
constexpr qint32 OperatorText = 5323;
constexpr qint32 PageOfPagesText = 5324;

struct Site
{
    QString laboratory;
    QString instrument;
};

// An alarm about the database must still print: without a readable configuration record the
// header leaves the laboratory and the instrument empty.
Site SiteOfConfiguration()
{
    try {
        const auto wrapper = New<ConfigDAWrapper>();
        const auto settings = New<ConfigSettings>();
        wrapper->Open(ConfigRecordsetNumber);
        settings->Attach(wrapper->Recordsets());
        Site site{settings->LabName(), settings->InstrumentNumber()};
        settings->Close();
        wrapper->Close();
        return site;
    } catch (const ComError &) {
        return {};
    }
}

} // namespace

ReportHeader CurrentReportHeader()
{
    const auto texts = New<StringTable>();
    const Site site = SiteOfConfiguration();
    const QString now = DisplayText().DateTime(QDateTime::currentDateTime());
    // Order matters: the page composer sets fields two to a line, pairing laboratory with date and
    // instrument with operator.
    return {{{texts->GetString(LaboratoryText), site.laboratory},
             {texts->GetString(DateText), now},
             {texts->GetString(InstrumentText), site.instrument},
             {texts->GetString(OperatorText), New<Session>()->UserID()}},
            texts->GetString(PageOfPagesText)};
}
