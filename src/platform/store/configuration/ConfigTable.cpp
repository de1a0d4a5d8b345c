/*
 * Lists the Config columns in the order that ConfigRecordset uses for the SELECT list, the UPDATE
 * assignments, Read() and Bind(). Each column name is paired with the ConfigRecord member it
 * fills. Because every step walks the same span, a value always lands in its own member. Adding a
 * setting needs a ConfigRecord member, one entry here and the column in the Config table.
 */
#include "platform/store/configuration/ConfigTable.h"

namespace ConfigTable {

// Returns a span over one static array, so the span stays valid after the function returns and
// every call sees the same entries in the same order.
std::span<const RecordColumn<ConfigRecord>> Columns()
{
    // Config_ID is not listed: the key is matched only in the WHERE clause, so update() never
    // rewrites it and requery() never reads it. Every listed column must exist in Config, or the
    // whole SELECT fails. Many of them, such as the LIS and Sounds columns, are added by
    // AddLISSettings and AddSettingsScreenData.
    static const RecordColumn<ConfigRecord> columns[] = {
        {Language, &ConfigRecord::language},
        {SoftwareVersion, &ConfigRecord::softwareVersion},
        {LabName, &ConfigRecord::labName},
        {InstrumentNumber, &ConfigRecord::instrumentNumber},
        {DateFormat, &ConfigRecord::dateFormat},
        {TimeFormat, &ConfigRecord::timeFormat},
        {NumberFormat, &ConfigRecord::numberFormat},
        {AutoIncrement, &ConfigRecord::autoIncrement},
        {SkipName, &ConfigRecord::skipName},
        {SkipDemographics, &ConfigRecord::skipDemographics},
        {Sounds, &ConfigRecord::sounds},
        {AutoPrintAdjustors, &ConfigRecord::autoPrintAdjustors},
        {AutoPrintControls, &ConfigRecord::autoPrintControls},
        {AutoPrintPatients, &ConfigRecord::autoPrintPatients},
        {AutoPrintVerifiers, &ConfigRecord::autoPrintVerifiers},
        {AutoPrintQC, &ConfigRecord::autoPrintQC},
        {ReportMean, &ConfigRecord::reportMean},
        {ReportCV, &ConfigRecord::reportCV},
        {ReportFormat, &ConfigRecord::reportFormat},
        {MaxPrintInterval, &ConfigRecord::maxPrintInterval},
        {QualitativeOnly, &ConfigRecord::qualitativeOnly},
        {TestMode, &ConfigRecord::testMode},
        {KrovelMode, &ConfigRecord::krovelMode},
        {DisplayAdjustorResults, &ConfigRecord::displayAdjustorResults},
        {AutoSendAdjustors, &ConfigRecord::autoSendAdjustors},
        {DisplayVerifierResults, &ConfigRecord::displayVerifierResults},
        {AutoSendVerifiers, &ConfigRecord::autoSendVerifiers},
        {LISMode, &ConfigRecord::lisMode},
        {LISPassword, &ConfigRecord::lisPassword},
        {LISReceiverID, &ConfigRecord::lisReceiverID},
        {LISSenderID, &ConfigRecord::lisSenderID},
        {LISBaudRate, &ConfigRecord::lisBaudRate},
        {LISCOMParameters, &ConfigRecord::lisCOMParameters},
        {LISSerialPort, &ConfigRecord::lisSerialPort},
        {LISDiagnostics, &ConfigRecord::lisDiagnostics},
        {LISDisplayPatients, &ConfigRecord::lisDisplayPatients},
        {LISDisplayControls, &ConfigRecord::lisDisplayControls},
        {LISHideSent, &ConfigRecord::lisHideSent},
        {LISAutoSendPatients, &ConfigRecord::lisAutoSendPatients},
        {LISInvalidAdjustment, &ConfigRecord::lisInvalidAdjustment},
        {LISInvalidControls, &ConfigRecord::lisInvalidControls},
        {LISAutoSendControls, &ConfigRecord::lisAutoSendControls},
        {LISSendMode, &ConfigRecord::lisSendMode},
        {LISDisplayMode, &ConfigRecord::lisDisplayMode},
        {LISHepSendMode, &ConfigRecord::lisHepSendMode},
        {LISHepDisplayMode, &ConfigRecord::lisHepDisplayMode},
    };
    return columns;
}

} // namespace ConfigTable
