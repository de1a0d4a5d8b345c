/*
 * Declares the LIS settings object, which keeps no copy of the values it reports. Each getter and
 * setter pair reads or writes one lis field of the configuration record through a
 * ConfigRecordBinding. Attach gives the binding its recordset collection and Close ends it, so the
 * properties work on whichever record the binding reaches in between.
 */
#pragma once

#include "platform/store/configuration/ConfigRecordBinding.h"

// The store's LIS settings, bound to the configuration record (recordset 20).
class ConfigLISSettingsClass final : public ConfigLISSettings
{
public:
    // Hands the collection to the binding; nothing here opens the configuration recordset.
    void Attach(const std::shared_ptr<ConfigRecordsets> &objRecordsets) override;
    void Close() override;

    // The mode is held as qint32 in the record but offered as qint16, converted on each get and
    // set.
    qint16 LISMode() const override;
    // Raises Refused outside 0 to 3.
    void SetLISMode(qint16 nLISMode) override;
    QString Password() const override;
    void SetPassword(const QString &sPassword) override;
    QString ReceiverID() const override;
    void SetReceiverID(const QString &sReceiverID) override;
    QString SenderID() const override;
    void SetSenderID(const QString &sSenderID) override;
    qint32 BaudRate() const override;
    // Accepts 0 or a value listed in BaudRates; any other value raises Refused.
    void SetBaudRate(qint32 lBaudRate) override;
    QString COMParameters() const override;
    void SetCOMParameters(const QString &sCOMParameters) override;
    QString SerialPort() const override;
    void SetSerialPort(const QString &sSerialPort) override;
    bool Diagnostics() const override;
    void SetDiagnostics(bool bDiagnostics) override;
    bool DisplayPatients() const override;
    void SetDisplayPatients(bool bDisplayPatients) override;
    bool DisplayControls() const override;
    void SetDisplayControls(bool bDisplayControls) override;
    bool HideSent() const override;
    void SetHideSent(bool bHideSent) override;
    bool AutoSendPatients() const override;
    void SetAutoSendPatients(bool bAutoSendPatients) override;
    bool InvalidAdjustment() const override;
    void SetInvalidAdjustment(bool bInvalidAdjustment) override;
    bool InvalidControls() const override;
    void SetInvalidControls(bool bInvalidControls) override;
    bool AutoSendControls() const override;
    void SetAutoSendControls(bool bAutoSendControls) override;
    bool SendMode() const override;
    void SetSendMode(bool bSendMode) override;
    bool DisplayMode() const override;
    void SetDisplayMode(bool bDisplayMode) override;
    bool HepSendMode() const override;
    void SetHepSendMode(bool bHepSendMode) override;
    bool HepDisplayMode() const override;
    void SetHepDisplayMode(bool bHepDisplayMode) override;

private:
    // All settings live in the bound record; this object holds no other state.
    ConfigRecordBinding m_binding;
};
