/*
 * Names the Config table, its key and each of its columns as Latin-1 constants, and fixes RowId as
 * the key of the row that holds the configuration record. ConfigRecordset builds its SELECT and
 * UPDATE text from these names, so each constant must match the column as the migrations created
 * it. The migrations spell their names out, so a rename here does not carry over to them.
 */
#pragma once

#include "platform/store/RecordColumn.h"
#include "platform/store/configuration/ConfigRecord.h"

// The configuration table: a single row, key RowId, holding the configuration record.
namespace ConfigTable {

// Name and Id give the target table and the WHERE clause of both statements, for example FROM
// Config WHERE Config_ID = :id.
inline constexpr QLatin1String Name{"Config"};
inline constexpr QLatin1String Id{"Config_ID"};
inline constexpr QLatin1String Language{"Config_Language"};
inline constexpr QLatin1String SoftwareVersion{"Config_SoftwareVersion"};
inline constexpr QLatin1String LabName{"Config_LabName"};
inline constexpr QLatin1String InstrumentNumber{"Config_InstrumentNumber"};
inline constexpr QLatin1String DateFormat{"Config_DateFormat"};
inline constexpr QLatin1String TimeFormat{"Config_TimeFormat"};
inline constexpr QLatin1String NumberFormat{"Config_NumberFormat"};
inline constexpr QLatin1String AutoIncrement{"Config_AutoIncrement"};
inline constexpr QLatin1String SkipName{"Config_SkipName"};
inline constexpr QLatin1String SkipDemographics{"Config_SkipDemographics"};
inline constexpr QLatin1String Sounds{"Config_Sounds"};
inline constexpr QLatin1String AutoPrintAdjustors{"Config_AutoPrintAdjustors"};
inline constexpr QLatin1String AutoPrintControls{"Config_AutoPrintControls"};
inline constexpr QLatin1String AutoPrintPatients{"Config_AutoPrintPatients"};
inline constexpr QLatin1String AutoPrintVerifiers{"Config_AutoPrintVerifiers"};
inline constexpr QLatin1String AutoPrintQC{"Config_AutoPrintQC"};
inline constexpr QLatin1String ReportMean{"Config_ReportMean"};
inline constexpr QLatin1String ReportCV{"Config_ReportCV"};
// Like the other flag-style columns that AddSettingsScreenData adds, ReportFormat is limited to 0
// or 1 by the database.
inline constexpr QLatin1String ReportFormat{"Config_ReportFormat"};
inline constexpr QLatin1String MaxPrintInterval{"Config_MaxPrintInterval"};
inline constexpr QLatin1String QualitativeOnly{"Config_QualitativeOnly"};
inline constexpr QLatin1String TestMode{"Config_TestMode"};
inline constexpr QLatin1String KrovelMode{"Config_KrovelMode"};
inline constexpr QLatin1String DisplayAdjustorResults{"Config_DisplayAdjustorResults"};
inline constexpr QLatin1String AutoSendAdjustors{"Config_AutoSendAdjustors"};
inline constexpr QLatin1String DisplayVerifierResults{"Config_DisplayVerifierResults"};
inline constexpr QLatin1String AutoSendVerifiers{"Config_AutoSendVerifiers"};
// From here down are the LIS link's settings; AddLISSettings adds every one of them except
// LISMode.
inline constexpr QLatin1String LISMode{"Config_LISMode"};
inline constexpr QLatin1String LISPassword{"Config_LISPassword"};
inline constexpr QLatin1String LISReceiverID{"Config_LISReceiverID"};
inline constexpr QLatin1String LISSenderID{"Config_LISSenderID"};
// The database accepts 0 or one of the eight rates listed in AddLISSettings' CHECK.
inline constexpr QLatin1String LISBaudRate{"Config_LISBaudRate"};
inline constexpr QLatin1String LISCOMParameters{"Config_LISCOMParameters"};
inline constexpr QLatin1String LISSerialPort{"Config_LISSerialPort"};
inline constexpr QLatin1String LISDiagnostics{"Config_LISDiagnostics"};
inline constexpr QLatin1String LISDisplayPatients{"Config_LISDisplayPatients"};
inline constexpr QLatin1String LISDisplayControls{"Config_LISDisplayControls"};
inline constexpr QLatin1String LISHideSent{"Config_LISHideSent"};
inline constexpr QLatin1String LISAutoSendPatients{"Config_LISAutoSendPatients"};
inline constexpr QLatin1String LISInvalidAdjustment{"Config_LISInvalidAdjustment"};
inline constexpr QLatin1String LISInvalidControls{"Config_LISInvalidControls"};
inline constexpr QLatin1String LISAutoSendControls{"Config_LISAutoSendControls"};
inline constexpr QLatin1String LISSendMode{"Config_LISSendMode"};
inline constexpr QLatin1String LISDisplayMode{"Config_LISDisplayMode"};
inline constexpr QLatin1String LISHepSendMode{"Config_LISHepSendMode"};
inline constexpr QLatin1String LISHepDisplayMode{"Config_LISHepDisplayMode"};

// This is the value bound to :id in both statements. If no row has this key, ConfigRecordset
// raises Failed from its constructor, from requery() or from update().
inline constexpr qint32 RowId = 1;

// Which member of ConfigRecord each column holds.
std::span<const RecordColumn<ConfigRecord>> Columns();

} // namespace ConfigTable
