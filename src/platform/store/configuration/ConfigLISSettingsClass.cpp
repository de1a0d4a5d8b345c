/*
 * Reads and writes the LIS link's settings as fields of the configuration record reached through
 * m_binding, which Attach connects to a recordset collection and Close releases. Every getter and
 * setter goes through m_binding.record(); nothing in this file writes to the database itself. Two
 * setters check their input and raise Refused, leaving the field unchanged: the host query mode
 * must lie in 0 to 3, and the baud rate must be 0 or a value in BaudRates. Every other setter
 * stores what it is given.
 */
#include "platform/store/configuration/ConfigLISSettingsClass.h"

#include "platform/store/StoreError.h"
#include "platform/store/configuration/ConfigRecord.h"

#include <algorithm>

void ConfigLISSettingsClass::Attach(const std::shared_ptr<ConfigRecordsets> &objRecordsets)
{
    m_binding.attach(objRecordsets);
}

void ConfigLISSettingsClass::Close()
{
    m_binding.close();
}

qint16 ConfigLISSettingsClass::LISMode() const
{
    return qint16(m_binding.record().lisMode);
}

void ConfigLISSettingsClass::SetLISMode(qint16 nLISMode)
{
    // Matches the 0 to 3 that the Config_LISMode CHECK allows, so 4 or -1 is refused here instead
    // of failing later in the database.
    if (nLISMode < 0 || nLISMode > 3)
        StoreError::Raise(StoreError::Refused,
                          QStringLiteral("%1 is not a host query mode (0 to 3).").arg(nLISMode));
    // Widened from qint16 to the record's qint32 field.
    m_binding.record().lisMode = nLISMode;
}

QString ConfigLISSettingsClass::Password() const
{
    // Returned exactly as held in the record; the setter below stores any text unchanged.
    return m_binding.record().lisPassword;
}

void ConfigLISSettingsClass::SetPassword(const QString &sPassword)
{
    m_binding.record().lisPassword = sPassword;
}

QString ConfigLISSettingsClass::ReceiverID() const
{
    return m_binding.record().lisReceiverID;
}

void ConfigLISSettingsClass::SetReceiverID(const QString &sReceiverID)
{
    m_binding.record().lisReceiverID = sReceiverID;
}

QString ConfigLISSettingsClass::SenderID() const
{
    return m_binding.record().lisSenderID;
}

void ConfigLISSettingsClass::SetSenderID(const QString &sSenderID)
{
    m_binding.record().lisSenderID = sSenderID;
}

qint32 ConfigLISSettingsClass::BaudRate() const
{
    return m_binding.record().lisBaudRate;
}

void ConfigLISSettingsClass::SetBaudRate(qint32 lBaudRate)
{
    // Zero is accepted without lookup; any other rate must be found in BaudRates, where a miss
    // makes ranges::find return the array's end iterator. A refused rate leaves the old one in the
    // record.
    if (lBaudRate != 0 && std::ranges::find(BaudRates, lBaudRate) == std::end(BaudRates))
        StoreError::Raise(
            StoreError::Refused,
            QStringLiteral("%1 is not a baud rate the link can run at.").arg(lBaudRate));
    m_binding.record().lisBaudRate = lBaudRate;
}

QString ConfigLISSettingsClass::COMParameters() const
{
    return m_binding.record().lisCOMParameters;
}

void ConfigLISSettingsClass::SetCOMParameters(const QString &sCOMParameters)
{
    // No format check on the COM parameter text or on the port name; any string is stored.
    m_binding.record().lisCOMParameters = sCOMParameters;
}

QString ConfigLISSettingsClass::SerialPort() const
{
    return m_binding.record().lisSerialPort;
}

void ConfigLISSettingsClass::SetSerialPort(const QString &sSerialPort)
{
    m_binding.record().lisSerialPort = sSerialPort;
}

// The boolean settings from here on pass straight through to their record fields with no check.
bool ConfigLISSettingsClass::Diagnostics() const
{
    return m_binding.record().lisDiagnostics;
}

void ConfigLISSettingsClass::SetDiagnostics(bool bDiagnostics)
{
    m_binding.record().lisDiagnostics = bDiagnostics;
}

bool ConfigLISSettingsClass::DisplayPatients() const
{
    return m_binding.record().lisDisplayPatients;
}

void ConfigLISSettingsClass::SetDisplayPatients(bool bDisplayPatients)
{
    m_binding.record().lisDisplayPatients = bDisplayPatients;
}

bool ConfigLISSettingsClass::DisplayControls() const
{
    return m_binding.record().lisDisplayControls;
}

void ConfigLISSettingsClass::SetDisplayControls(bool bDisplayControls)
{
    m_binding.record().lisDisplayControls = bDisplayControls;
}

bool ConfigLISSettingsClass::HideSent() const
{
    return m_binding.record().lisHideSent;
}

void ConfigLISSettingsClass::SetHideSent(bool bHideSent)
{
    m_binding.record().lisHideSent = bHideSent;
}

bool ConfigLISSettingsClass::AutoSendPatients() const
{
    return m_binding.record().lisAutoSendPatients;
}

void ConfigLISSettingsClass::SetAutoSendPatients(bool bAutoSendPatients)
{
    m_binding.record().lisAutoSendPatients = bAutoSendPatients;
}

bool ConfigLISSettingsClass::InvalidAdjustment() const
{
    return m_binding.record().lisInvalidAdjustment;
}

void ConfigLISSettingsClass::SetInvalidAdjustment(bool bInvalidAdjustment)
{
    m_binding.record().lisInvalidAdjustment = bInvalidAdjustment;
}

bool ConfigLISSettingsClass::InvalidControls() const
{
    return m_binding.record().lisInvalidControls;
}

void ConfigLISSettingsClass::SetInvalidControls(bool bInvalidControls)
{
    m_binding.record().lisInvalidControls = bInvalidControls;
}

bool ConfigLISSettingsClass::AutoSendControls() const
{
    return m_binding.record().lisAutoSendControls;
}

void ConfigLISSettingsClass::SetAutoSendControls(bool bAutoSendControls)
{
    m_binding.record().lisAutoSendControls = bAutoSendControls;
}

bool ConfigLISSettingsClass::SendMode() const
{
    return m_binding.record().lisSendMode;
}

void ConfigLISSettingsClass::SetSendMode(bool bSendMode)
{
    m_binding.record().lisSendMode = bSendMode;
}

bool ConfigLISSettingsClass::DisplayMode() const
{
    return m_binding.record().lisDisplayMode;
}

void ConfigLISSettingsClass::SetDisplayMode(bool bDisplayMode)
{
    m_binding.record().lisDisplayMode = bDisplayMode;
}

// The Hep send and display flags are fields of their own, set apart from SendMode and DisplayMode.
bool ConfigLISSettingsClass::HepSendMode() const
{
    return m_binding.record().lisHepSendMode;
}

void ConfigLISSettingsClass::SetHepSendMode(bool bHepSendMode)
{
    m_binding.record().lisHepSendMode = bHepSendMode;
}

bool ConfigLISSettingsClass::HepDisplayMode() const
{
    return m_binding.record().lisHepDisplayMode;
}

void ConfigLISSettingsClass::SetHepDisplayMode(bool bHepDisplayMode)
{
    m_binding.record().lisHepDisplayMode = bHepDisplayMode;
}
