#include "worklist/WorklistFileWriter.h"
#include "components/WholeFile.h"
#include "components/WorklistErrors.h"

#include "worklist/WorklistFileError.h"
#include "worklist/WorklistFileLayout.h"
#include "worklist/WorklistFileValues.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <QStringEncoder>
#include <cmath>

namespace {

[[noreturn]] void RefuseValue(const char *label, const QString &problem)
{
    const QString description = QStringLiteral("the %1 holds %2.");
    WorklistFileError::Raise(WorklistError::ValueNotWritable,
                             description.arg(QLatin1String(label), problem));
}

// A field's text in the file. With quotedTexts (the file says so before its first line of entry)
// a text that holds a comma or a line feed, or that begins with a quote, stands between quotes.
template <typename Line, typename Value>
QString FieldText(const Value &value, const WorklistFileField<Line> &field, bool quotedTexts,
                  const Formatter &formatter)
{
    if constexpr (std::is_same_v<Value, QString>) {
        const QString problem =
            WorklistFileValues::TextProblem(value, field.rule && EntryFieldTakesLines(*field.rule));
        if (!problem.isEmpty())
            RefuseValue(field.label, problem);
        const bool quoted = quotedTexts && (WorklistFileValues::NeedsQuotes(value) ||
                                            value.startsWith(WorklistFileLayout::Quote));
        return quoted ? WorklistFileValues::QuotedText(value) : value;
    } else if constexpr (std::is_same_v<Value, QDate>) {
        return WorklistFileValues::BirthdateText(value, formatter);
    } else if constexpr (std::is_same_v<Value, double>) {
        if (!std::isfinite(value))
            RefuseValue(field.label, QStringLiteral("%1, which is not a number").arg(value));
        return WorklistFileValues::DoubleText(value);
    } else {
        return WorklistFileValues::IntegerText(value);
    }
}

// Whether any text of the entries must stand between quotes.
template <typename Line>
bool AnyTextNeedsQuotes(const WorklistFileKind<Line> &kind, const QList<Line> &lines)
{
    for (const Line &line : lines) {
        for (const WorklistFileField<Line> &field : kind.fields) {
            const bool needs = std::visit(
                [&](auto member) {
                    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(line.*member)>,
                                                 QString>)
                        return WorklistFileValues::NeedsQuotes(line.*member);
                    else
                        return false;
                },
                field.member);
            if (needs)
                return true;
        }
    }
    return false;
}

// How the operator finds the entry on the worklist: its kind, its place, its cup and, when it
// has one, its accession.
template <typename Line>
QString EntryName(const WorklistFileKind<Line> &kind, qsizetype place, const Line &line)
{
    QString name = QStringLiteral("The %1 entry %2 (cup %3")
                       .arg(QLatin1String(kind.name))
                       .arg(place)
                       .arg(line.nSampleCupNum);
    if constexpr (requires { line.sAccNum; })
        name += QStringLiteral(", accession \"%1\"").arg(line.sAccNum);
    return name + QLatin1Char(')');
}

template <typename Line>
void AppendLines(QString &text, const WorklistFileKind<Line> &kind, const QList<Line> &lines,
                 bool quotedTexts, const Formatter &formatter)
{
    qsizetype place = 0;
    for (const Line &line : lines) {
        ++place;
        try {
            text += QString::number(kind.number);
            for (const WorklistFileField<Line> &field : kind.fields) {
                text += WorklistFileLayout::Separator;
                std::visit(
                    [&](auto member) {
                        text += FieldText(line.*member, field, quotedTexts, formatter);
                    },
                    field.member);
            }
            text += WorklistFileLayout::LineEnd;
        } catch (const ComError &error) {
            throw error.withDescription(
                QStringLiteral("%1: %2").arg(EntryName(kind, place, line), error.description()));
        }
    }
}

} // namespace

QString WorklistFileWriter::format(const WorklistLines &lines) const
{
    using namespace WorklistFileLayout;
    QString text = WarningLine + LineEnd + LineEnd;
    bool quotedTexts = false;
    ForEachWorklistFileKind([&](const auto &kind) {
        quotedTexts = quotedTexts || AnyTextNeedsQuotes(kind, lines.*kind.lines);
    });
    if (quotedTexts)
        text += QuotedTextsLine + LineEnd;
    ForEachWorklistFileKind([&](const auto &kind) {
        AppendLines(text, kind, lines.*kind.lines, quotedTexts, m_formatter);
    });
    return text;
}

void WorklistFileWriter::write(const QString &path, const WorklistLines &lines) const
{
    QStringEncoder encoder(WorklistFileLayout::CodePage);
    const QByteArray content = encoder.encode(format(lines));
    // The folder is the operator's, so the start cannot know it: what an export of this file
    // that the program did not live to finish left there goes now, while this copy of the
    // program is the only one.
    const QFileInfo file(path);
    WholeFile::RemoveLeftovers(file.absolutePath(), file.fileName());
    const std::optional<WholeFile::Failure> failure = WholeFile::Write(path, content);
    if (!failure)
        return;
    // The old file stays as it was. A full disk does not always say so: the room left tells.
    const QStorageInfo disk(file.absolutePath());
    const bool full =
        failure->diskFull || (disk.isValid() && disk.bytesAvailable() < content.size());
    WorklistFileError::Raise(
        full ? WorklistFileError::DiskFull : WorklistFileError::FileAccess,
        QStringLiteral("The worklist file %1 was not written: %2")
            .arg(path, full ? QStringLiteral("the disk is full.") : failure->reason));
}
