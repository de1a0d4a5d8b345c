/*
 * Links the screen's records to the wrapper's recordsets. Attaching accepts only the wrapper's own
 * recordsets class. Every read through recordsets() raises NotOpen when the record was never
 * attached or has been closed. The settings record instead attaches two config settings views to
 * the config recordsets the wrapper opened.
 */
#include "platform/store/lis/LISScreenRecordClasses.h"

#include "components/ComponentRegistry.h"
#include "platform/store/StoreError.h"

void LISScreenRecordBase::attachTo(const std::shared_ptr<LISScreenRecordsets> &objRecordsets)
{
    // A recordsets object of any other class raises rather than attaching.
    auto recordsets = std::dynamic_pointer_cast<LISScreenRecordsetsClass>(objRecordsets);
    if (!recordsets)
        StoreError::Raise(StoreError::NotOpen,
                          QStringLiteral("An LIS screen record attaches only to the recordsets "
                                         "of the LIS screen's wrapper."));
    m_recordsets = std::move(recordsets);
}

LISScreenRecordsetsClass &LISScreenRecordBase::recordsets() const
{
    if (!m_recordsets)
        StoreError::Raise(StoreError::NotOpen, QStringLiteral("An LIS screen record is closed."));
    return *m_recordsets;
}

// The wrapper must have opened the settings table first. Attaching again replaces both views with
// new ones.
void LISScreenSettingsClass::Attach(const std::shared_ptr<LISScreenRecordsets> &objRecordsets)
{
    const auto recordsets = std::dynamic_pointer_cast<LISScreenRecordsetsClass>(objRecordsets);
    if (!recordsets || !recordsets->config)
        StoreError::Raise(StoreError::NotOpen,
                          QStringLiteral("The LIS screen's settings table is not open."));
    m_lis = New<ConfigLISSettings>();
    m_lis->Attach(recordsets->config->Recordsets());
    m_general = New<ConfigSettings>();
    m_general->Attach(recordsets->config->Recordsets());
}

// Each view is closed and then released. A second Close finds both null and does nothing.
void LISScreenSettingsClass::Close()
{
    if (m_lis)
        m_lis->Close();
    if (m_general)
        m_general->Close();
    m_lis.reset();
    m_general.reset();
}

ConfigLISSettings &LISScreenSettingsClass::lis() const
{
    if (!m_lis)
        StoreError::Raise(StoreError::NotOpen, QStringLiteral("The LIS settings are closed."));
    return *m_lis;
}

ConfigSettings &LISScreenSettingsClass::general() const
{
    if (!m_general)
        StoreError::Raise(StoreError::NotOpen, QStringLiteral("The LIS settings are closed."));
    return *m_general;
}
