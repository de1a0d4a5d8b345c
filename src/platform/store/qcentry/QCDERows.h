/*
 * Plain value rows that the QC record objects copy, edit and store. AddNew starts from a
 * default-built row, so the defaults below are the values of a new record.
 */
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// The rows the QC record objects step through.

struct QCControlRow
{
    // 0 marks a row not yet stored; Update replaces it with the key the insert returns.
    qint32 id = 0;
    QString name;
    QString source;
    QString lot;
    QDate expiration;
    // A new lot is active.
    bool active = true;
};

struct QCLinkRow
{
    qint32 id = 0;
    qint32 controlsId = 0;
    qint32 testsId = 0;
};

struct QCLevelRow
{
    qint32 id = 0;
    qint32 linkId = 0;
    qint32 levelNum = 0;
    double mean = 0;
    double sd = 0;
    double lowLimit = 0;
    double highLimit = 0;
    double sdMultiplier = 0;
    bool useForQC = false;
};

struct QCTestRow
{
    qint32 id = 0;
    QString name;
    QString units;
    double unitFactor = 0;
    bool qcAllowed = true;
    // A new test shows two decimals, and QC is allowed for it.
    qint32 decimals = 2;
};

struct QCRuleRow
{
    qint32 testId = 0;
    QString testName;
    qint16 assayType = 0;
    qint32 qcRule = 0;
    qint32 numControls = 0;
    qint32 qcState = 0;
};

struct QCTestLevelRow
{
    qint32 id = 0;
    bool useForQC = false;
};
