#include "worklist/WorklistFileReader.h"

#include "worklist/WorklistFileError.h"
#include "worklist/WorklistFileLayout.h"
#include "worklist/WorklistFileValues.h"

#include <QBuffer>
#include <QFile>
#include <QStringDecoder>
#include <limits>
#include <optional>

namespace {

// The line count has always been kept in 16 bits; it also bounds what a load takes in.
constexpr qsizetype MostLines = 32766;

bool IsComment(const QString &line)
{
    for (const QChar c : line) {
        if (c != u' ')
            return c == WorklistFileLayout::CommentMark;
    }
    return false;
}

[[noreturn]] void RaiseAtLine(qint32 number, qint32 lineNumber, const QString &description)
{
    WorklistFileError::Raise(number,
                             QStringLiteral("Line %1: %2").arg(lineNumber).arg(description));
}

// The lines of a device, each without its CR LF, never reading more of a line than `most`
// characters and its line end.
class LineSource
{
public:
    LineSource(QIODevice &device, qsizetype most) : m_device(device), m_most(most) {}

    // False at the end of the device. `tooLong` tells that the line goes on beyond `most`; then
    // `line` holds only what was read of it.
    bool next(QByteArray &line, bool &tooLong)
    {
        line.clear();
        tooLong = false;
        while (!m_device.atEnd()) {
            // Whatever is still allowed: the rest of the line and its CR LF (readLine takes
            // one byte less than it is given).
            const QByteArray piece = m_device.readLine(m_most + 3 - line.size());
            if (piece.isEmpty())
                break;
            line += piece;
            if (line.endsWith("\r\n")) {
                line.chop(2);
                tooLong = line.size() > m_most;
                return true;
            }
            // Without its line end the line holds more than allowed even if CR LF came next.
            if (line.size() > m_most + 1) {
                tooLong = true;
                return true;
            }
        }
        // The last line, without a line end.
        tooLong = line.size() > m_most;
        return !line.isEmpty();
    }

private:
    QIODevice &m_device;
    qsizetype m_most;
};

template <typename Value>
Value FieldValue(const QString &text, const char *label, const Formatter &formatter)
{
    if constexpr (std::is_same_v<Value, QString>) {
        return text;
    } else if constexpr (std::is_same_v<Value, QDate>) {
        return WorklistFileValues::ReadBirthdate(text, formatter);
    } else if constexpr (std::is_same_v<Value, double>) {
        return WorklistFileValues::LeadingNumber(text, label);
    } else {
        return Value(WorklistFileValues::LeadingInteger(text, std::numeric_limits<Value>::min(),
                                                        std::numeric_limits<Value>::max(), label));
    }
}

QString Quoted(const QString &text)
{
    // A value far too long for its field is shown by its start.
    constexpr qsizetype Shown = 40;
    const QString shown = text.size() > Shown ? text.left(Shown) + QChar(0x2026) : text;
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

[[noreturn]] void RefuseValue(const char *label, const QString &text, const QString &why)
{
    WorklistFileError::Raise(
        WorklistFileError::TypeMismatch,
        QStringLiteral("the %1 %2 %3.").arg(QLatin1String(label), Quoted(text), why));
}

// What the entry panel's box would show for a value read as a number; a code that no character
// of the box stands for gives no text.
std::optional<QString> BoxText(EntryField rule, double value)
{
    switch (rule) {
    case EntryField::Sex:
        return IsSexCode(qint32(value)) ? std::optional<QString>(QString()) : std::nullopt;
    case EntryField::VerifierLevel:
        return value >= 0 && value <= 255 ? std::optional<QString>(LevelText(quint8(value)))
                                          : std::nullopt;
    case EntryField::Range:
        return PlainDecimalText(value);
    default:
        return QString::number(qint64(value));
    }
}

// Holds a value read from the file to the length of the entry panel's box for it and to the codes
// the box has. The box's key filter is not applied: it governs typed keys, and the file takes
// back whatever text the program wrote (hyphens, slashes, quotes, negative ranges).
template <typename Value>
void CheckRule(const Value &value, EntryField rule, const char *label, const QString &text)
{
    if constexpr (std::is_same_v<Value, QString>) {
        QString problem = EntryLengthProblem(value, rule);
        const QString textProblem =
            WorklistFileValues::TextProblem(value, EntryFieldTakesLines(rule));
        if (problem.isEmpty() && !textProblem.isEmpty())
            problem = QStringLiteral("holds ") + textProblem;
        if (!problem.isEmpty())
            RefuseValue(label, text, problem);
    } else if constexpr (!std::is_same_v<Value, QDate>) {
        const std::optional<QString> shown = BoxText(rule, double(value));
        if (!shown)
            RefuseValue(label, text, QStringLiteral("is not a code the entry panel has"));
        const QString problem = EntryLengthProblem(*shown, rule);
        if (!problem.isEmpty())
            RefuseValue(label, text,
                        QStringLiteral("is not a value the entry panel takes: \"%1\" %2")
                            .arg(*shown, problem));
    }
}

template <typename Line>
Line ParseFields(const QStringList &fields, const WorklistFileKind<Line> &kind,
                 const Formatter &formatter)
{
    if (fields.size() < kind.fieldCount()) {
        const QLatin1String name(kind.name);
        const bool vowel = QLatin1String("aeiou").contains(name.front());
        WorklistFileError::Raise(WorklistFileError::SubscriptOutOfRange,
                                 QStringLiteral("%1 %2 line has %3 fields; this one has %4.")
                                     .arg(vowel ? QLatin1String("an") : QLatin1String("a"), name)
                                     .arg(kind.fieldCount())
                                     .arg(fields.size()));
    }
    Line line;
    for (std::size_t i = 0; i < kind.fields.size(); ++i) {
        const WorklistFileField<Line> &field = kind.fields[i];
        std::visit(
            [&](auto member) {
                using Value = std::remove_cvref_t<decltype(line.*member)>;
                // The count above leaves no field missing; should it ever slip, a missing field
                // reads as an empty text, a wrong value that a test names, never past the list.
                const QString text = fields.value(qsizetype(i) + 1);
                line.*member = FieldValue<Value>(text, field.label, formatter);
                if (field.rule)
                    CheckRule(line.*member, *field.rule, field.label, text);
            },
            field.member);
    }
    return line;
}

} // namespace

WorklistFileText WorklistFileReader::load(const QString &path) const
{
    QFile file(path);
    if (!file.exists())
        return {};
    const auto refuse = [&] {
        WorklistFileError::Raise(WorklistFileError::FileAccess,
                                 QStringLiteral("The worklist file %1 cannot be read: %2")
                                     .arg(path, file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly))
        refuse();
    const WorklistFileText text = read(file);
    if (file.error() != QFileDevice::NoError)
        refuse();
    return text;
}

WorklistFileText WorklistFileReader::split(const QByteArray &content) const
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer);
}

WorklistFileText WorklistFileReader::read(QIODevice &device) const
{
    WorklistFileText text;
    text.status = WorklistFileStatus::Empty;
    const qsizetype most = WorklistFileLayout::LongestLine();
    LineSource source(device, most);
    QStringDecoder decoder(WorklistFileLayout::CodePage);
    QByteArray bytes;
    bool tooLong = false;
    bool quotedTexts = false;
    for (qint32 number = 1; source.next(bytes, tooLong); ++number) {
        if (number > MostLines)
            WorklistFileError::Raise(
                WorklistFileError::Overflow,
                QStringLiteral("The worklist file has more than %1 lines.").arg(MostLines));
        if (number == 1 && (tooLong || QString(decoder.decode(bytes)).trimmed() !=
                                           WorklistFileLayout::WarningLine)) {
            text.status = WorklistFileStatus::NotWorklistFile;
            return text;
        }
        if (tooLong)
            RaiseAtLine(WorklistFileError::Overflow, number,
                        QStringLiteral("the line is longer than any line of a worklist file "
                                       "(%1 characters at most).")
                            .arg(most));
        if (number == 1)
            continue;
        const QString line = decoder.decode(bytes);
        if (line.isEmpty() || IsComment(line)) {
            quotedTexts = quotedTexts || line.trimmed() == WorklistFileLayout::QuotedTextsLine;
            continue;
        }
        if (line.contains(QChar()))
            RaiseAtLine(WorklistFileError::TypeMismatch, number,
                        QStringLiteral("the line holds a NUL character."));
        text.lines.append({number, line, quotedTexts});
    }
    if (!text.lines.isEmpty())
        text.status = WorklistFileStatus::Data;
    return text;
}

WorklistLines WorklistFileReader::parse(const QList<WorklistFileLine> &lines,
                                        WorklistFileLineNumbers *lineNumbers) const
{
    WorklistLines entries;
    for (const WorklistFileLine &line : lines) {
        try {
            const QStringList fields = WorklistFileValues::SplitFields(line.text, line.quotedTexts);
            const qint16 kindNumber = WorklistFileValues::KindNumber(fields.first());
            ForEachWorklistFileKind([&](const auto &kind) {
                if (kind.number != kindNumber)
                    return;
                (entries.*kind.lines).append(ParseFields(fields, kind, m_formatter));
                if (lineNumbers)
                    (lineNumbers->*kind.lineNumbers).append(line.number);
            });
        } catch (const ComError &error) {
            throw error.withDescription(
                QStringLiteral("Line %1: %2").arg(line.number).arg(error.description()));
        }
    }
    return entries;
}
