/*
 * Builds the ASTM records sent to the host and reads the records it sends back. Results splits
 * results into messages, one per adjacent run of the same type and specimen, each between a header
 * and a terminator. HostQuery frames one query record the same way. Read decodes incoming records
 * in turn, carries the latest patient into the order records after it, and collects one refusal
 * for each record it cannot take.
 */
#include "platform/lis/LISMessages.h"

#include "rules/FieldLimits.h"

namespace LISMessages {

namespace {

// Sex 1 is written M, 2 is written F, and any other number U.
QString SexCode(qint32 sex)
{
    return sex == 1 ? QStringLiteral("M") : sex == 2 ? QStringLiteral("F") : QStringLiteral("U");
}

// The reverse of SexCode for M and F; U, an empty field and anything else read as 0.
qint32 SexFromCode(const QString &code)
{
    return code == u'M' ? 1 : code == u'F' ? 2 : 0;
}

// Only results of type 1 carry the patient's identity; any other type sends a patient record with
// its sequence number alone. The name goes as two components, last then first, and the birth date
// as yyyyMMdd.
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
    // The sequence is the result's place within its message, counted from 1. Field 12 stays empty
    // for type 1 and is Q for every other type.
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
    // The comma-separated flags become repeats of field 7, with empty pieces dropped, so "H,,L"
    // gives two repeats.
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

// A value quoted in a refusal, cut to a readable length.
QString Quoted(const QString &value)
{
    // A 30-character value is shown as its first 24 characters followed by "...", all in double
    // quotes.
    constexpr qsizetype Shown = 24;
    return u'"' + (value.size() > Shown ? value.left(Shown) + QStringLiteral("...") : value) + u'"';
}

// Why a value cannot be taken ("" when it can): empty where it must not be, or longer than its
// field.
QString TextProblem(const QString &what, const QString &value, int nMax, bool bRequired)
{
    // An empty value is refused only when it is required, and a value of exactly nMax characters
    // passes. With nMax 20 and a 25-character value, the result reads: accession "…" has 25
    // characters, more than 20.
    if (value.isEmpty())
        return bRequired ? what + QStringLiteral(" is empty") : QString();
    if (value.size() > nMax)
        return QStringLiteral("%1 %2 has %3 characters, more than %4")
            .arg(what, Quoted(value))
            .arg(value.size())
            .arg(nMax);
    return {};
}

// One value for FirstProblem to check: its name, the text, its longest allowed length and whether
// it may be empty.
struct Checked
{
    const char *what;
    QString value;
    int max;
    bool required;
};

QString FirstProblem(std::initializer_list<Checked> values)
{
    // Values are checked in the order listed, and only the first problem is returned.
    for (const Checked &value : values) {
        const QString problem =
            TextProblem(QLatin1String(value.what), value.value, value.max, value.required);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

// The patient of the orders that follow, or the reason it is refused.
QString ReadPatient(const AstmRecord &record, LISOrderItem &patient)
{
    // Cleared first so that nothing of an earlier patient record stays on this one, even when this
    // one is refused.
    patient = LISOrderItem{};
    // The ID is the first component of field 3, or of field 4 when field 3's is empty.
    patient.patientID = record.Component(3, 1);
    if (patient.patientID.isEmpty())
        patient.patientID = record.Component(4, 1);
    patient.lastName = record.Component(6, 1);
    patient.firstName = record.Component(6, 2);
    patient.physician = record.Component(14, 1);
    const QString problem =
        FirstProblem({{"patient ID", patient.patientID, FieldLimits::PatientID, false},
                      {"last name", patient.lastName, FieldLimits::Name, false},
                      {"first name", patient.firstName, FieldLimits::Name, false},
                      {"physician", patient.physician, FieldLimits::Physician, false}});
    if (!problem.isEmpty())
        return problem;
    // The host writes dates as YYYYMMDD whatever the display format here.
    const QString birth = record.Field(8);
    // An empty birth date is accepted and leaves the default QDate.
    if (!birth.isEmpty()) {
        const std::optional<QDate> date = AstmRecord::ParseDate(birth);
        if (!date)
            return QStringLiteral("birth date %1 is no YYYYMMDD date").arg(Quoted(birth));
        patient.birthDate = *date;
    }
    const QString sex = record.Field(9);
    // U and an empty field are both accepted, and both give sex 0.
    if (!sex.isEmpty() && sex != u'M' && sex != u'F' && sex != u'U')
        return QStringLiteral("sex %1 is not M, F or U").arg(Quoted(sex));
    patient.sex = SexFromCode(sex);
    return {};
}

// The orders of an order record, one a test, or the reason it is refused.
QString ReadOrders(const AstmRecord &record, const LISOrderItem &patient,
                   QList<LISOrderItem> &orders)
{
    // Trimmed before the check, so an accession of blanks only counts as empty and refuses the
    // record.
    const QString accession = record.Component(3, 1).trimmed();
    QString problem =
        TextProblem(QStringLiteral("accession"), accession, FieldLimits::Accession, true);
    if (!problem.isEmpty())
        return problem;
    // Each repeat of field 5 gives one order, which copies the patient and takes its test code
    // from the repeat's fourth component.
    for (const QString &code : record.RepeatedComponent(5, 4)) {
        LISOrderItem order = patient;
        order.accession = accession;
        order.testCode = code.trimmed();
        problem =
            TextProblem(QStringLiteral("test code"), order.testCode, FieldLimits::TestCode, true);
        // One bad test code refuses the whole record, because Read keeps the list filled so far
        // only when no problem comes back.
        if (!problem.isEmpty())
            return QStringLiteral("accession %1: %2").arg(Quoted(accession), problem);
        orders.append(order);
    }
    return {};
}

QString RecordName(const AstmRecord &record)
{
    // Patient and order records are named with their sequence field quoted; any other record is
    // named by its type letter alone, as in "R record".
    switch (record.Type()) {
    case 'P':
        return QStringLiteral("patient record %1").arg(Quoted(record.Field(2)));
    case 'O':
        return QStringLiteral("order record %1").arg(Quoted(record.Field(2)));
    default:
        return QStringLiteral("%1 record").arg(QChar::fromLatin1(record.Type()));
    }
}

} // namespace

QList<Outgoing> Results(const QList<LISResultItem> &items, const AstmRecords::HeaderIDs &ids,
                        const QDateTime &when)
{
    QList<Outgoing> messages;
    // Items are grouped only when they are adjacent: specimens A, A, B, A give three messages,
    // holding two, one and one results. Each message's patient record comes from its first item.
    for (qsizetype i = 0; i < items.size();) {
        Outgoing message;
        message.records = {AstmRecords::Header(ids, when).Encode(), Patient(items[i]).Encode()};
        qsizetype j = i;
        for (; j < items.size() && items[j].type == items[i].type &&
               items[j].specimen == items[i].specimen;
             ++j) {
            // j - i + 1 restarts at 1 in each message, so order sequences run 1, 2, … within a
            // run.
            message.records.append(Order(items[j], static_cast<int>(j - i + 1)).Encode());
            message.records.append(Result(items[j]).Encode());
            // resultIDs follows the same order as the message's order records.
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
    // A query message is three records: the header, this record with the accession as the second
    // component of field 3, and the terminator.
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
    // An order record that comes before any patient record gets this empty patient.
    LISOrderItem patient;
    QString patientRefused;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const auto decoded = AstmRecord::Decode(records[i]);
        if (const auto *reason = std::get_if<QString>(&decoded)) {
            // Named by its 1-based position, since a record that cannot be decoded has no sequence
            // field to quote.
            const QString name = QStringLiteral("record %1 of the message").arg(i + 1);
            incoming.refusals.append(name + QStringLiteral(": ") + *reason);
            // The orders under a patient record that cannot be read are refused with it, not
            // given the patient before it.
            if (records[i].startsWith('P'))
                patientRefused = QStringLiteral("patient record (%1)").arg(name);
            continue;
        }
        const AstmRecord &record = std::get<AstmRecord>(decoded);
        QString problem;
        switch (record.Type()) {
        case 'P':
            problem = ReadPatient(record, patient);
            // A readable patient record clears an earlier refusal, so the orders after it take
            // this patient. A refused one blocks every order up to the next patient record.
            patientRefused = problem.isEmpty() ? QString() : RecordName(record);
            break;
        case 'O': {
            if (!patientRefused.isEmpty()) {
                // Refused without being read, as in: order record "2": its patient record "1" was
                // refused.
                problem = QStringLiteral("its %1 was refused").arg(patientRefused);
                break;
            }
            QList<LISOrderItem> orders;
            problem = ReadOrders(record, patient, orders);
            if (problem.isEmpty())
                incoming.orders += orders;
            break;
        }
        case 'L': {
            const QString code = record.Field(3);
            // A one-character code is taken as it is, and an empty or longer field gives 'N'. With
            // several terminators, the last one counts.
            incoming.termination = code.size() == 1 ? code[0].toLatin1() : 'N';
            break;
        }
        // Header, result, query and any other records are passed over without a refusal.
        default:
            break;
        }
        if (!problem.isEmpty())
            incoming.refusals.append(RecordName(record) + QStringLiteral(": ") + problem);
    }
    return incoming;
}

} // namespace LISMessages
