/*
 * Declares the general settings record object. Attach binds it to the configuration recordset,
 * each getter and setter goes through that bound record, and Close releases it, after which the
 * accessors can no longer reach a record.
 */
#pragma once

#include "platform/store/ConfigRecordBinding.h"

// The store's general settings record, bound to the configuration record (recordset 20).
class ConfigSettingsClass final : public ConfigSettings
{
public:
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

private:
    ConfigRecordBinding m_binding;
};
