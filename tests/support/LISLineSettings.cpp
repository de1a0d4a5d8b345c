/*
 * Writes the LIS line settings into the configuration recordset: the wrapper opens it, the
 * settings object attaches and sets its fields, and Update writes them before both are closed.
 */
#include "support/LISLineSettings.h"

#include "components/ComponentRegistry.h"
#include "components/ConfigData.h"

void PointLISSettingsAt(const QString &device, qint32 baudRate, const QString &password)
{
    const auto wrapper = New<ConfigDAWrapper>();
    wrapper->Open(ConfigRecordsetNumber);
    const auto settings = New<ConfigLISSettings>();
    settings->Attach(wrapper->Recordsets());
    settings->SetSerialPort(device);
    settings->SetBaudRate(baudRate);
    settings->SetCOMParameters(QStringLiteral("N81"));
    settings->SetSenderID(QStringLiteral("TESSARYN"));
    settings->SetReceiverID(QStringLiteral("LABHOST"));
    settings->SetPassword(password);
    settings->SetDiagnostics(true);
    wrapper->Update(ConfigRecordsetNumber);
    settings->Close();
    wrapper->Close();
}
