#include "platform/lis/LISMessages.h"

namespace LISMessages {

namespace {

QString SexCode(qint32 sex)
{
    return sex == 1 ? QStringLiteral("M") : sex == 2 ? QStringLiteral("F") : QStringLiteral("U");
}

qint32 SexFromCode(const QString &code)
{
    return code == u'M' ? 1 : code == u'F' ? 2 : 0;
}

AstmRecord Patient(const LISResultItem &item)
{
    AstmRecord patient('P');
    patient.Set(2, QStringLiteral("1"));
    if (item.type != 1)
        return patient;
    patient.Set(3, item.patientID)
        .Set(6, QStringList{item.lastName, item.firstName})
        .Set(8, item.birthDate.toString(QStringLiteral("yyyyMMdd")))
        .Set(9, SexCode(item.sex))
        .Set(14, item.physician);
    return patient;
}

// Control, adjustor and verifier results go as quality-control orders.
AstmRecord Order(const LISResultItem &item, int sequence)
{
    AstmRecord order('O');
    order.Set(2, QString::number(sequence))
        .Set(3, item.specimen)
        .Set(5, QStringList{QString(), QString(), QString(), item.testCode})
        .Set(6, QStringLiteral("R"))
        .Set(12, item.type == 1 ? QString() : QStringLiteral("Q"))
        .Set(26, QStringLiteral("F"));
    return order;
}

AstmRecord Result(const LISResultItem &item)
{
    AstmRecord result('R');
    QStringList flags = item.flags.split(u',', Qt::SkipEmptyParts);
    result.Set(2, QStringLiteral("1"))
        .Set(3, QStringList{QString(), QString(), QString(), item.testCode})
        .Set(4, item.text)
        .Set(5, item.units)
        .Set(6, item.range)
        .SetRepeated(7, flags)
        .Set(9, QStringLiteral("F"))
        .Set(13, AstmRecord::DateTimeText(item.resultTime));
    return result;
}

// Not empty and at most nMax characters (control characters were refused with the record):
// else the reason.
QString CheckText(const QString &value, int nMax, const QString &what)
{
    if (value.isEmpty())
        return what + QStringLiteral(" is empty");
    if (value.size() > nMax)
        return QStringLiteral("%1 \"%2\" is longer than %3").arg(what, value.left(nMax)).arg(nMax);
    return {};
}

} // namespace

QList<Outgoing> Results(const QList<LISResultItem> &items, const AstmRecords::HeaderIDs &ids,
                        const QDateTime &when)
{
    QList<Outgoing> messages;
    for (qsizetype i = 0; i < items.size();) {
        Outgoing message;
        message.records = {AstmRecords::Header(ids, when).Encode(), Patient(items[i]).Encode()};
        qsizetype j = i;
        for (; j < items.size() && items[j].type == items[i].type &&
               items[j].specimen == items[i].specimen;
             ++j) {
            message.records.append(Order(items[j], static_cast<int>(j - i + 1)).Encode());
            message.records.append(Result(items[j]).Encode());
            message.resultIDs.append(items[j].resultID);
        }
        message.records.append(AstmRecords::Terminator().Encode());
        messages.append(message);
        i = j;
    }
    return messages;
}

QList<QByteArray> HostQuery(const QString &sAccession, const AstmRecords::HeaderIDs &ids,
                            const QDateTime &when)
{
    AstmRecord query('Q');
    query.Set(2, QStringLiteral("1"))
        .Set(3, QStringList{QString(), sAccession})
        .Set(5, QStringLiteral("ALL"))
        .Set(13, QStringLiteral("O"));
    return {AstmRecords::Header(ids, when).Encode(), query.Encode(),
            AstmRecords::Terminator().Encode()};
}

Incoming Read(const QList<QByteArray> &records)
{
    Incoming incoming;
    LISOrderItem patient;
    for (const QByteArray &text : records) {
        const auto decoded = AstmRecord::Decode(text);
        if (const auto *reason = std::get_if<QString>(&decoded)) {
            incoming.refusals.append(*reason);
            continue;
        }
        const AstmRecord &record = std::get<AstmRecord>(decoded);
        switch (record.Type()) {
        case 'P': {
            patient = LISOrderItem{};
            patient.patientID = record.Component(3, 1);
            if (patient.patientID.isEmpty())
                patient.patientID = record.Component(4, 1);
            patient.lastName = record.Component(6, 1).left(MaxName);
            patient.firstName = record.Component(6, 2).left(MaxName);
            const QString birth = record.Field(8);
            // The host writes dates as YYYYMMDD whatever the display format here.
            const std::optional<QDate> date = AstmRecord::ParseDate(birth);
            if (date)
                patient.birthDate = *date;
            else if (!birth.isEmpty())
                incoming.refusals.append(
                    QStringLiteral("birth date \"%1\" is no YYYYMMDD date; left out").arg(birth));
            patient.sex = SexFromCode(record.Field(9));
            patient.physician = record.Component(14, 1).left(MaxName);
            break;
        }
        case 'O': {
            LISOrderItem order = patient;
            order.accession = record.Component(3, 1).trimmed();
            order.testCode = record.Component(5, 4).trimmed();
            QString reason = CheckText(order.accession, MaxAccession, QStringLiteral("accession"));
            if (reason.isEmpty())
                reason = CheckText(order.testCode, MaxTestCode, QStringLiteral("test code"));
            if (!reason.isEmpty())
                incoming.refusals.append(QStringLiteral("order refused: ") + reason);
            else
                incoming.orders.append(order);
            break;
        }
        case 'L': {
            const QString code = record.Field(3);
            incoming.termination = code.size() == 1 ? code[0].toLatin1() : 'N';
            break;
        }
        default:
            break;
        }
    }
    return incoming;
}

} // namespace LISMessages
