/*
 * Turns a published QVariant into an ErrorDisplayRecord, taking each of five members from a map
 * when it is present and convertible, and formats the record's display line. A record with some
 * members but not all is still returned, marked incomplete; one with none is refused.
 */
#include "dialogs/ErrorDisplayRecord.h"

#include "components/ComError.h"

#include <QVariantMap>
#include <exception>

namespace {

std::optional<qint32> IntegerMember(const QVariantMap &record, const QString &name)
{
    bool ok = false;
    // A missing or non-numeric value fails toInt and leaves the member empty rather than 0.
    const qint32 value = record.value(name).toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

std::optional<QString> TextMember(const QVariantMap &record, const QString &name)
{
    const QVariant value = record.value(name);
    // A missing member, or one that cannot be read as text, counts as absent rather than as an
    // empty string.
    if (!value.isValid() || !value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}

} // namespace

std::optional<ErrorDisplayRecord> ErrorDisplayRecord::FromVariant(const QVariant &vData)
{
    if (!vData.canConvert<QVariantMap>())
        return std::nullopt;
    const QVariantMap members = vData.toMap();
    ErrorDisplayRecord record;
    record.Number = IntegerMember(members, QStringLiteral("Number"));
    record.SeverityLevel = IntegerMember(members, QStringLiteral("SeverityLevel"));
    const std::optional<QString> message = TextMember(members, QStringLiteral("Message"));
    const std::optional<QString> dateTime = TextMember(members, QStringLiteral("DateTime"));
    const std::optional<QString> addition = TextMember(members, QStringLiteral("AdditionalString"));
    record.Message = message.value_or(QString());
    record.DateTime = dateTime.value_or(QString());
    record.AdditionalString = addition.value_or(QString());
    // Complete needs all five members, including the text members present even if empty.
    record.Complete = record.Number && record.SeverityLevel && message && dateTime && addition;
    // A map carrying none of the five members, an empty map included, is not a record.
    if (!record.Number && !record.SeverityLevel && !message && !dateTime && !addition)
        return std::nullopt;
    return record;
}

std::optional<qint64> ErrorDisplayRecord::ShownCode() const
{
    if (!Number)
        return std::nullopt;
    return AppErrorCode(*Number);
}

QString ErrorDisplayRecord::Line(const QString &label) const
{
    // A label of 42, for example, gives "(42) - " before the date, message and addition, each
    // separated by a space; an empty label drops the prefix.
    const QString prefix =
        label.isEmpty() ? QString() : QStringLiteral("(") + label + QStringLiteral(") - ");
    return prefix + DateTime + QLatin1Char(' ') + Message + QLatin1Char(' ') + AdditionalString;
}

bool ShowPublishedRecord(const QVariant &vData,
                         const std::function<void(const ErrorDisplayRecord &)> &show)
{
    // Returns true only for a complete record that was shown. An incomplete record is still shown
    // but gives false, and any std::exception thrown while converting or showing also gives false.
    try {
        const std::optional<ErrorDisplayRecord> record = ErrorDisplayRecord::FromVariant(vData);
        if (!record)
            return false;
        show(*record);
        return record->Complete;
    } catch (const std::exception &) {
        return false;
    }
}
