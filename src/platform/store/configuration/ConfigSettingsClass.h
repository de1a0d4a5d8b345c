/*
 * The general-settings object, whose every property is read and written in the ConfigRecord held
 * by m_binding. Attach() must succeed before any property is used. Each getter and setter calls
 * m_binding.record() afresh, so after Close(), or once the recordset is closed, the next call
 * raises NotOpen. Setters change only the record in memory; ConfigRecordset::update() writes all
 * of its columns together. The lis* members of ConfigRecord have no property here.
 */
#pragma once

#include "platform/store/configuration/ConfigRecord.h"
#include "platform/store/configuration/ConfigRecordBinding.h"

// The store's general settings record, bound to the configuration record (recordset 20).
class ConfigSettingsClass final : public ConfigSettings
{
public:
    // Binds to recordset ConfigRecordsetNumber in objRecordsets and raises NotOpen if it is not
    // there.
    void Attach(const std::shared_ptr<ConfigRecordsets> &objRecordsets) override;
    void Close() override;

    qint32 Language() const override;
    void SetLanguage(qint32 nLanguage) override;
    QString SoftwareVersion() const override;
    void SetSoftwareVersion(const QString &sSoftwareVersion) override;
    QString LabName() const override;
    void SetLabName(const QString &sLabName) override;
    QString InstrumentNumber() const override;
    void SetInstrumentNumber(const QString &sInstrumentNumber) override;
    // The casts convert the record's stored field to the interface's type. DateFormat, TimeFormat
    // and NumberFormat are stored without any range check.
    qint32 DateFormat() const override { return qint32(m_binding.record().dateFormat); }
    void SetDateFormat(qint32 lDateFormat) override { m_binding.record().dateFormat = lDateFormat; }
    qint32 TimeFormat() const override { return qint32(m_binding.record().timeFormat); }
    void SetTimeFormat(qint32 lTimeFormat) override { m_binding.record().timeFormat = lTimeFormat; }
    qint32 NumberFormat() const override { return qint32(m_binding.record().numberFormat); }
    void SetNumberFormat(qint32 lNumberFormat) override
    {
        m_binding.record().numberFormat = lNumberFormat;
    }
    // bool(...) reads any nonzero stored value as true; the setter stores the bool exactly as
    // given.
    bool Sounds() const override { return bool(m_binding.record().sounds); }
    void SetSounds(bool bSounds) override { m_binding.record().sounds = bSounds; }
    bool AutoPrintAdjustors() const override { return bool(m_binding.record().autoPrintAdjustors); }
    void SetAutoPrintAdjustors(bool bAutoPrintAdjustors) override
    {
        m_binding.record().autoPrintAdjustors = bAutoPrintAdjustors;
    }
    bool AutoPrintControls() const override { return bool(m_binding.record().autoPrintControls); }
    void SetAutoPrintControls(bool bAutoPrintControls) override
    {
        m_binding.record().autoPrintControls = bAutoPrintControls;
    }
    bool AutoPrintPatients() const override { return bool(m_binding.record().autoPrintPatients); }
    void SetAutoPrintPatients(bool bAutoPrintPatients) override
    {
        m_binding.record().autoPrintPatients = bAutoPrintPatients;
    }
    bool AutoPrintVerifiers() const override { return bool(m_binding.record().autoPrintVerifiers); }
    void SetAutoPrintVerifiers(bool bAutoPrintVerifiers) override
    {
        m_binding.record().autoPrintVerifiers = bAutoPrintVerifiers;
    }
    bool AutoPrintQC() const override { return bool(m_binding.record().autoPrintQC); }
    void SetAutoPrintQC(bool bAutoPrintQC) override
    {
        m_binding.record().autoPrintQC = bAutoPrintQC;
    }
    bool ReportMean() const override { return bool(m_binding.record().reportMean); }
    void SetReportMean(bool bReportMean) override { m_binding.record().reportMean = bReportMean; }
    bool ReportCV() const override { return bool(m_binding.record().reportCV); }
    void SetReportCV(bool bReportCV) override { m_binding.record().reportCV = bReportCV; }
    // Any qint16 is kept in memory. The Config_ReportFormat column, as AddSettingsScreenData
    // creates it, accepts only 0 or 1 once update() writes the row.
    qint16 ReportFormat() const override { return qint16(m_binding.record().reportFormat); }
    void SetReportFormat(qint16 nReportFormat) override
    {
        m_binding.record().reportFormat = nReportFormat;
    }
    // Unlike Language, the print interval has no bounds in this class.
    qint16 MaxPrintInterval() const override { return qint16(m_binding.record().maxPrintInterval); }
    void SetMaxPrintInterval(qint16 nMaxPrintInterval) override
    {
        m_binding.record().maxPrintInterval = nMaxPrintInterval;
    }
    // The migration gives this column a default of 1, so a row that was migrated and never changed
    // reads true here.
    bool QualitativeOnly() const override { return bool(m_binding.record().qualitativeOnly); }
    void SetQualitativeOnly(bool bQualitativeOnly) override
    {
        m_binding.record().qualitativeOnly = bQualitativeOnly;
    }
    bool AutoIncrement() const override { return bool(m_binding.record().autoIncrement); }
    void SetAutoIncrement(bool bAutoIncrement) override
    {
        m_binding.record().autoIncrement = bAutoIncrement;
    }
    bool SkipName() const override { return bool(m_binding.record().skipName); }
    void SetSkipName(bool bSkipName) override { m_binding.record().skipName = bSkipName; }
    bool SkipDemographics() const override { return bool(m_binding.record().skipDemographics); }
    void SetSkipDemographics(bool bSkipDemographics) override
    {
        m_binding.record().skipDemographics = bSkipDemographics;
    }
    // TestMode and KrovelMode both start at 0 in the migrated row, so they read false until they
    // are set.
    bool TestMode() const override { return bool(m_binding.record().testMode); }
    void SetTestMode(bool bTestMode) override { m_binding.record().testMode = bTestMode; }
    bool KrovelMode() const override { return bool(m_binding.record().krovelMode); }
    void SetKrovelMode(bool bKrovelMode) override { m_binding.record().krovelMode = bKrovelMode; }
    // The display and auto-send flags for adjustors and verifiers all default to 0 in the migrated
    // row.
    bool DisplayAdjustorResults() const override
    {
        return bool(m_binding.record().displayAdjustorResults);
    }
    void SetDisplayAdjustorResults(bool bDisplayAdjustorResults) override
    {
        m_binding.record().displayAdjustorResults = bDisplayAdjustorResults;
    }
    bool AutoSendAdjustors() const override { return bool(m_binding.record().autoSendAdjustors); }
    void SetAutoSendAdjustors(bool bAutoSendAdjustors) override
    {
        m_binding.record().autoSendAdjustors = bAutoSendAdjustors;
    }
    bool DisplayVerifierResults() const override
    {
        return bool(m_binding.record().displayVerifierResults);
    }
    void SetDisplayVerifierResults(bool bDisplayVerifierResults) override
    {
        m_binding.record().displayVerifierResults = bDisplayVerifierResults;
    }
    bool AutoSendVerifiers() const override { return bool(m_binding.record().autoSendVerifiers); }
    void SetAutoSendVerifiers(bool bAutoSendVerifiers) override
    {
        m_binding.record().autoSendVerifiers = bAutoSendVerifiers;
    }

private:
    // The only state this class holds. Every property goes through it, and it keeps the recordset
    // alive for as long as this object stays attached.
    ConfigRecordBinding m_binding;
};
