#include "worklist/WorklistFileReader.h"

#include "worklist/WorklistFileError.h"
#include "worklist/WorklistFileLayout.h"
#include "worklist/WorklistFileValues.h"

#include <QFile>
#include <QStringDecoder>
#include <limits>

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

template <typename Line>
Line ParseFields(const QStringList &fields, const WorklistFileKind<Line> &kind,
                 const Formatter &formatter)
{
    if (fields.size() < kind.fieldCount())
        WorklistFileError::Raise(WorklistFileError::SubscriptOutOfRange,
                                 QStringLiteral("a %1 line has %2 fields; this one has %3.")
                                     .arg(QLatin1String(kind.name))
                                     .arg(kind.fieldCount())
                                     .arg(fields.size()));
    Line line;
    for (std::size_t i = 0; i < kind.fields.size(); ++i) {
        const WorklistFileField<Line> &field = kind.fields[i];
        std::visit(
            [&](auto member) {
                using Value = std::remove_cvref_t<decltype(line.*member)>;
                line.*member = FieldValue<Value>(fields[qsizetype(i) + 1], field.label, formatter);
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
    if (!file.open(QIODevice::ReadOnly))
        WorklistFileError::Raise(WorklistFileError::FileAccess,
                                 QStringLiteral("The worklist file %1 cannot be read: %2")
                                     .arg(path, file.errorString()));
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        WorklistFileError::Raise(WorklistFileError::FileAccess,
                                 QStringLiteral("The worklist file %1 cannot be read: %2")
                                     .arg(path, file.errorString()));
    return split(content);
}

WorklistFileText WorklistFileReader::split(const QByteArray &content) const
{
    WorklistFileText text;
    text.status = WorklistFileStatus::Empty;
    if (content.isEmpty())
        return text;
    QStringDecoder decoder(WorklistFileLayout::CodePage);
    const QString decoded = decoder.decode(content);
    const QStringList pieces = decoded.split(WorklistFileLayout::LineEnd);
    // The empty piece after the last line end is no line.
    const qsizetype lineCount = pieces.last().isEmpty() ? pieces.size() - 1 : pieces.size();
    if (lineCount > MostLines)
        WorklistFileError::Raise(
            WorklistFileError::Overflow,
            QStringLiteral("The worklist file has %1 lines; a worklist file has at most %2.")
                .arg(lineCount)
                .arg(MostLines));
    if (pieces.first().trimmed() != WorklistFileLayout::WarningLine) {
        text.status = WorklistFileStatus::NotWorklistFile;
        return text;
    }
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString &piece = pieces[i];
        if (piece.isEmpty() || IsComment(piece) || piece.contains(QChar()))
            continue;
        text.lines.append({qint32(i + 1), piece});
    }
    if (!text.lines.isEmpty())
        text.status = WorklistFileStatus::Data;
    return text;
}

WorklistLines WorklistFileReader::parse(const QList<WorklistFileLine> &lines) const
{
    WorklistLines entries;
    for (const WorklistFileLine &line : lines) {
        try {
            const QStringList fields = line.text.split(WorklistFileLayout::Separator);
            const qint16 kindNumber = WorklistFileValues::KindNumber(fields.first());
            ForEachWorklistFileKind([&](const auto &kind) {
                if (kind.number == kindNumber)
                    (entries.*kind.lines).append(ParseFields(fields, kind, m_formatter));
            });
        } catch (const ComError &error) {
            throw error.withDescription(
                QStringLiteral("Line %1: %2").arg(line.number).arg(error.description()));
        }
    }
    return entries;
}
