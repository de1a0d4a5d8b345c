/*
 * Converts TESTSTATUS and FINISHED instrument messages to and from TestStatus and FinishedSample
 * records. Reading looks up fields by name through InstrumentMessage, and a message missing what
 * its kind needs is refused by throwing ComError with MessageNotUnderstood. Writing builds a
 * MessageLine one field at a time and returns its line. Each result of a sample has its own
 * fields, named by ItemField from its item number, 1 up to the RESULTS count. SampleStatusOf gives
 * a whole sample's status from the statuses of its results.
 */
#include "platform/instrument/RunMessage.h"

#include <QStringList>

#include "components/InstrumentLink.h"
#include "components/WorklistData.h"
#include "platform/instrument/MessageLine.h"

namespace {

// Always throws, so nothing after a call to it runs for the refused message.
[[noreturn]] void Refuse(const QString &sReason)
{
    throw ComError(InstrumentLinkError::MessageNotUnderstood, QStringLiteral("InstrumentMessage"),
                   sReason);
}

// The keyword must match exactly; a message of another kind is refused rather than read with
// default values.
void RequireKeyword(const InstrumentMessage &message, const char *sKeyword)
{
    if (message.Keyword() != QLatin1String(sKeyword))
        Refuse(QStringLiteral("%1 is not a %2 message.").arg(message.Keyword(), sKeyword));
}

// The fields each kind needs, by kind (WorklistKind) 1..4.
const QStringList KindFields[] = {
    {QStringLiteral("ACC")},
    {QStringLiteral("CONTROL"), QStringLiteral("LEVEL")},
    {QStringLiteral("ADJUSTOR")},
    {QStringLiteral("ACC"), QStringLiteral("VLOT"), QStringLiteral("VLEVEL"),
     QStringLiteral("VLOW"), QStringLiteral("VHIGH")},
};

// Reads result item nItem. It refuses a status that has not ended, and a non-error result with no
// value, while an error result may lack V. Absent fields default to kit lot 0, dilution 1,
// decimals 0 and range factor 1.0.
FinishedResult ReadResult(const InstrumentMessage &message, qint32 nItem)
{
    const auto field = [nItem](const char *sName) {
        return InstrumentMessage::ItemField(sName, nItem);
    };
    FinishedResult result;
    result.TestName = message.Text(field("T"));
    result.Status = message.Int(field("S"), 0);
    if (!RunStatus::HasEnded(result.Status))
        Refuse(QStringLiteral("Result %1 has status %2; a finished sample holds only ended "
                              "tests (10 and above).")
                   .arg(nItem)
                   .arg(result.Status));
    if (!RunStatus::IsError(result.Status) && !message.Has(field("V")))
        Refuse(QStringLiteral("Result %1 is finished but has no value %2.")
                   .arg(nItem)
                   .arg(field("V")));
    result.Value = message.Decimal(field("V"));
    result.CPS = message.Decimal(field("CPS"));
    result.KitLot = message.Int(field("KIT"), 0);
    result.Dilution = message.Int(field("DIL"), 1);
    result.ResultTime = message.Date(field("AT"));
    result.Decimals = static_cast<qint16>(message.Int(field("DEC"), 0));
    result.RangeFactor = message.Decimal(field("RF"), 1.0);
    result.ExtraText = message.Text(field("X"));
    result.Replicates = message.Numbers(field("REP"));
    return result;
}

// Writes only the fields of the sample's own kind; a kind outside the four cases writes none of
// them.
void WriteKindFields(MessageLine &line, const FinishedSample &sample)
{
    switch (sample.Kind) {
    case WorklistKind::Patient:
        line.Text(QStringLiteral("ACC"), sample.Accession);
        line.Text(QStringLiteral("LAST"), sample.LastName);
        line.Text(QStringLiteral("FIRST"), sample.FirstName);
        break;
    case WorklistKind::Control:
        line.Int(QStringLiteral("CONTROL"), sample.ControlsID);
        line.Int(QStringLiteral("LEVEL"), sample.ControlLevel);
        // A run number of 0 stands for none and is left out, which ReadFinished reads back as 0.
        if (sample.RunNumber > 0)
            line.Int(QStringLiteral("RUN"), sample.RunNumber);
        break;
    case WorklistKind::Adjustor:
        line.Int(QStringLiteral("ADJUSTOR"), sample.AdjustorsID);
        break;
    case WorklistKind::Verifier:
        line.Text(QStringLiteral("ACC"), sample.Accession);
        line.Text(QStringLiteral("VLOT"), sample.VerifierLot);
        line.Int(QStringLiteral("VLEVEL"), sample.VerifierLevel);
        line.Number(QStringLiteral("VLOW"), sample.VerifierLow);
        line.Number(QStringLiteral("VHIGH"), sample.VerifierHigh);
        break;
    default:
        break;
    }
}

// Mirrors ReadResult. V is written only for a non-error status, so a refusal over a missing value
// can only come from a non-error result without one.
void WriteResult(MessageLine &line, const FinishedResult &result, qint32 nItem)
{
    const auto field = [nItem](const char *sName) {
        return InstrumentMessage::ItemField(sName, nItem);
    };
    line.Text(field("T"), result.TestName);
    line.Int(field("S"), result.Status);
    if (!RunStatus::IsError(result.Status))
        line.Number(field("V"), result.Value);
    line.Number(field("CPS"), result.CPS);
    line.Int(field("KIT"), result.KitLot);
    line.Int(field("DIL"), result.Dilution);
    line.Date(field("AT"), result.ResultTime);
    line.Int(field("DEC"), result.Decimals);
    line.Number(field("RF"), result.RangeFactor);
    line.Text(field("X"), result.ExtraText);
    // Replicates become one comma-joined field; with no replicates the field is written empty.
    QStringList replicates;
    for (const double cps : result.Replicates)
        replicates.append(MessageLine::NumberText(cps));
    line.Field(field("REP"), replicates.join(QLatin1Char(',')));
}

} // namespace

namespace RunMessage {

// The worklist ID comes from the message's first argument, not from a named field.
TestStatus ReadTestStatus(const InstrumentMessage &message)
{
    RequireKeyword(message, "TESTSTATUS");
    TestStatus status;
    status.WorklistID = message.IntArg(0);
    status.TestName = message.Text(QStringLiteral("TEST"));
    status.KitLot = message.Int(QStringLiteral("KIT"), 0);
    status.Status = message.Int(QStringLiteral("STATUS"), 0);
    return status;
}

FinishedSample ReadFinished(const InstrumentMessage &message)
{
    RequireKeyword(message, "FINISHED");
    FinishedSample sample;
    sample.SampleID = message.IntArg(0);
    // The grammar holds KIND from 1 to 4.
    sample.Kind = message.Int(QStringLiteral("KIND"), 0);
    // Kind 2 looks up index 1, so a message of that kind must have both CONTROL and LEVEL.
    for (const QString &name : KindFields[sample.Kind - 1]) {
        if (!message.Has(name))
            Refuse(QStringLiteral("A sample of kind %1 needs the field %2.")
                       .arg(sample.Kind)
                       .arg(name));
    }
    // Every field is read whatever the kind; those of other kinds are simply absent and take their
    // defaults.
    sample.WorklistID = message.Int(QStringLiteral("ENTRY"), 0);
    sample.Cup = static_cast<qint16>(message.Int(QStringLiteral("CUP"), 0));
    sample.TimeRead = message.Date(QStringLiteral("READ"));
    sample.Accession = message.Text(QStringLiteral("ACC"));
    sample.LastName = message.Text(QStringLiteral("LAST"));
    sample.FirstName = message.Text(QStringLiteral("FIRST"));
    sample.ControlsID = message.Int(QStringLiteral("CONTROL"), 0);
    sample.ControlLevel = message.Int(QStringLiteral("LEVEL"), 0);
    // The line's check holds RUN to 1 and above; 0 stands for none.
    if (sample.Kind == WorklistKind::Control)
        sample.RunNumber = message.Int(QStringLiteral("RUN"), 0);
    sample.AdjustorsID = message.Int(QStringLiteral("ADJUSTOR"), 0);
    sample.VerifierLot = message.Text(QStringLiteral("VLOT"));
    sample.VerifierLevel = message.Int(QStringLiteral("VLEVEL"), 0);
    sample.VerifierLow = message.Decimal(QStringLiteral("VLOW"));
    sample.VerifierHigh = message.Decimal(QStringLiteral("VHIGH"));
    // Results are read as items 1 through RESULTS; with RESULTS 0 or missing, the sample has none.
    const qint32 count = message.Int(QStringLiteral("RESULTS"), 0);
    for (qint32 item = 1; item <= count; ++item)
        sample.Results.append(ReadResult(message, item));
    return sample;
}

QString WriteTestStatus(const TestStatus &status)
{
    MessageLine line(QStringLiteral("TESTSTATUS"));
    line.Arg(status.WorklistID);
    line.Text(QStringLiteral("TEST"), status.TestName);
    line.Int(QStringLiteral("KIT"), status.KitLot);
    line.Int(QStringLiteral("STATUS"), status.Status);
    return line.Line();
}

// Fields go in a fixed order: the sample's own fields, then its kind's fields, then each result's
// numbered fields, and RESULTS last.
QString WriteFinished(const FinishedSample &sample)
{
    MessageLine line(QStringLiteral("FINISHED"));
    line.Arg(sample.SampleID);
    line.Int(QStringLiteral("KIND"), sample.Kind);
    line.Int(QStringLiteral("ENTRY"), sample.WorklistID);
    line.Int(QStringLiteral("CUP"), sample.Cup);
    line.Date(QStringLiteral("READ"), sample.TimeRead);
    WriteKindFields(line, sample);
    for (qsizetype i = 0; i < sample.Results.size(); ++i)
        WriteResult(line, sample.Results[i], static_cast<qint32>(i + 1));
    // The count is the number of results written, so ReadFinished reads every one of them back.
    line.Int(QStringLiteral("RESULTS"), sample.Results.size());
    return line.Line();
}

// One result with an error status makes the whole sample TestFailed. A sample with no results at
// all counts as Done.
qint32 SampleStatusOf(const FinishedSample &sample)
{
    for (const FinishedResult &result : sample.Results) {
        if (RunStatus::IsError(result.Status))
            return SampleStatus::TestFailed;
    }
    return SampleStatus::Done;
}

} // namespace RunMessage
