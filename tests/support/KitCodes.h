/*
 * Builds the four composed bar codes of a kit from one set of field values, so a test changes one
 * value and gets a matching set. Every code carries the kit lot, which ties the four together. The
 * adjustor at position 0 carries the test name and the adjustor fields, and positions 1 to 3 split
 * the remaining fields among them.
 */
#pragma once

#include "rules/KitBarcode.h"

#include <QDate>
#include <QString>

// The four bar codes of a kit, composed as a scanner would read them.
struct KitCodeSet
{
    QString adjustor;
    QString kit[3];
};

// Defaults that a test overrides field by field before handing the values to CodesFor.
struct KitValues
{
    QString test = QStringLiteral("TSH");
    qint16 kitLot = 207;
    qint16 model = 1;
    // Far enough ahead to be in date whatever day the tests run.
    QDate expiration = QDate(2049, 6, 30);
    qint32 lowCPS = 6600;
    qint32 highCPS = 480600;
    qint16 adjustorLot = 312;
    qint16 slopeWindow = 20;
    double interceptLimit = 2500;
    qint16 testLot = 12;
    qint16 reagentLot = 34;
    qint16 replicates = 3;
};

inline KitCodeSet CodesFor(const KitValues &values)
{
    KitBarcode adjustor;
    adjustor.position = 0;
    adjustor.testName = values.test;
    adjustor.kitLot = values.kitLot;
    adjustor.adjustorLot = values.adjustorLot;
    adjustor.interceptLimit = values.interceptLimit;
    KitBarcode first;
    first.position = 1;
    first.kitLot = values.kitLot;
    first.expiration = values.expiration;
    first.model = values.model;
    first.replicates = values.replicates;
    KitBarcode second;
    second.position = 2;
    second.kitLot = values.kitLot;
    second.testLot = values.testLot;
    second.reagentLot = values.reagentLot;
    second.slopeWindow = values.slopeWindow;
    KitBarcode third;
    third.position = 3;
    third.kitLot = values.kitLot;
    third.lowCPS = values.lowCPS;
    third.highCPS = values.highCPS;
    // The adjustor is kept on its own, and kit[0] to kit[2] hold positions 1 to 3 in that order.
    return {
        KitBarcodes::Compose(adjustor),
        {KitBarcodes::Compose(first), KitBarcodes::Compose(second), KitBarcodes::Compose(third)}};
}
