/*
 * Holds every field of the configuration table's one row in memory, with defaults that an object
 * keeps until they are overwritten. The LIS settings object reads and writes the lis fields
 * through its record binding. The format and entry fields repeat Config columns that
 * CollabSettingsClass reads straight from the database.
 */
#pragma once

#include <QString>
#include <QtGlobal>

// The configuration record: the one row of the configuration table.
struct ConfigRecord
{
    qint32 language = 0;
    QString softwareVersion;
    QString labName;
    QString instrumentNumber;
    // Display formats, entry defaults, sounds, reports and the maker's settings.
    qint32 dateFormat = 1;
    qint32 timeFormat = 1;
    qint32 numberFormat = 1;
    bool autoIncrement = true;
    bool skipName = false;
    bool skipDemographics = false;
    bool sounds = true;
    bool autoPrintAdjustors = false;
    bool autoPrintControls = false;
    bool autoPrintPatients = false;
    bool autoPrintVerifiers = false;
    bool autoPrintQC = false;
    bool reportMean = true;
    bool reportCV = true;
    qint32 reportFormat = 0;
    qint32 maxPrintInterval = 5;
    bool qualitativeOnly = true;
    bool testMode = false;
    bool krovelMode = false;
    bool displayAdjustorResults = false;
    bool autoSendAdjustors = false;
    bool displayVerifierResults = false;
    bool autoSendVerifiers = false;
    // The LIS link's settings.
    qint32 lisMode = 0;
    QString lisPassword;
    QString lisReceiverID;
    QString lisSenderID;
    // 0 is the one rate SetBaudRate accepts without finding it in BaudRates.
    qint32 lisBaudRate = 0;
    QString lisCOMParameters;
    QString lisSerialPort;
    bool lisDiagnostics = false;
    // lisDisplayPatients, lisDisplayControls and the four mode flags from lisSendMode on start
    // true; every other lis flag starts false.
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
