#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <optional>

// A record the error monitor publishes for the error screens, read by member name: Number,
// Message, DateTime, AdditionalString and SeverityLevel. A member that is missing, or not of
// its kind, stays empty, so that a damaged record still shows what it has.
struct ErrorDisplayRecord
{
    std::optional<qint32> Number;
    QString Message;
    QString DateTime;
    QString AdditionalString;
    std::optional<qint32> SeverityLevel;
    // All five members were there.
    bool Complete = false;

    // Nothing when vData is not a record or has none of the five members.
    static std::optional<ErrorDisplayRecord> FromVariant(const QVariant &vData);

    // The code the screens show, Number - 0x80040000 - 512; nothing without a number.
    std::optional<qint64> ShownCode() const;
    // "(" + label + ") - " + DateTime + " " + Message + " " + AdditionalString; an empty label
    // leaves out the part in brackets.
    QString Line(const QString &label) const;
};

// What an error screen answers the monitor's publisher: show gets the record vData holds, and
// the answer is True when the record was whole. A value that holds no record, or a failure
// while it is shown, answers False; what was shown before the failure stays.
bool ShowPublishedRecord(const QVariant &vData,
                         const std::function<void(const ErrorDisplayRecord &)> &show);
