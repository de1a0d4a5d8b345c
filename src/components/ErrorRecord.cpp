/*
 * Converts an ErrorRecord to and from a QVariantMap keyed Number, Source and AdditionalString, the
 * map that error reports carry on the error channel.
 */
#include "components/ErrorMonitor.h"

QVariantMap ErrorRecord::ToVariant() const
{
    return {{QStringLiteral("Number"), Number},
            {QStringLiteral("Source"), Source},
            {QStringLiteral("AdditionalString"), AdditionalString}};
}

ErrorRecord ErrorRecord::FromVariant(const QVariantMap &vData)
{
    ErrorRecord record;
    // A missing or unconvertible key reads as 0 or an empty string, so any map gives a record.
    record.Number = vData.value(QStringLiteral("Number")).toInt();
    record.Source = vData.value(QStringLiteral("Source")).toString();
    record.AdditionalString = vData.value(QStringLiteral("AdditionalString")).toString();
    return record;
}
