/*
 * The in-memory configuration row that record objects read and write; a default-made record holds
 * the values given below.
 */
#pragma once

#include <QString>
#include <QtGlobal>

// The configuration record: the one row of the configuration table.
struct ConfigRecord
{
    // A language index; ConfigSettingsClass::SetLanguage accepts only FirstLanguage to
    // LastLanguage.
    qint32 language = 0;
    QString softwareVersion;
    QString labName;
    QString instrumentNumber;
    // The LIS link's settings.
    qint32 lisMode = 0;
    QString lisPassword;
    QString lisReceiverID;
    QString lisSenderID;
    qint32 lisBaudRate = 0;
    QString lisCOMParameters;
    QString lisSerialPort;
    bool lisDiagnostics = false;
    bool lisDisplayPatients = true;
    bool lisDisplayControls = true;
    bool lisHideSent = false;
    bool lisAutoSendPatients = false;
    bool lisInvalidAdjustment = false;
    bool lisInvalidControls = false;
    bool lisAutoSendControls = false;
    bool lisSendMode = true;
    bool lisDisplayMode = true;
    bool lisHepSendMode = true;
    bool lisHepDisplayMode = true;
};
