/*
 * Loads a worklist file in four steps. The reader's status either ends the load or lets it go on.
 * The lines are parsed while keeping each entry's line number. Control and adjustor entries whose
 * definition is unknown are dropped. Finally every entry is added in one call. The line-number
 * lists run in step with the entry lists, index for index, so every drop removes from both. They
 * let a store refusal name the file line it came from.
 */
#include "worklist/WorklistFileImport.h"

#include "components/ComError.h"
#include "components/StoreErrors.h"
#include "components/WorklistData.h"
#include "components/WorklistErrors.h"
#include "worklist/WorklistFileError.h"
#include "worklist/WorklistFileReader.h"

WorklistFileImport::WorklistFileImport(const Formatter &formatter, AdjData &adjData,
                                       CtlData &ctlData, WorklistImport &import)
    : m_formatter(formatter), m_adjData(adjData), m_ctlData(ctlData), m_import(import)
{}

WorklistFileImport::Result WorklistFileImport::load(const QString &path,
                                                    const std::function<void()> &beforeParsing)
{
    const WorklistFileReader reader(m_formatter);
    const WorklistFileText text = reader.load(path);
    switch (text.status) {
    case WorklistFileStatus::Missing:
        return Result::FileMissing;
    case WorklistFileStatus::Empty:
        return Result::NothingToLoad;
    case WorklistFileStatus::NotWorklistFile:
        return Result::NotWorklistFile;
    case WorklistFileStatus::Data:
        break;
    }
    // The pause runs only for a file that holds entry lines, and only before parsing; an empty
    // function is skipped.
    if (beforeParsing)
        beforeParsing();
    WorklistFileLineNumbers lineNumbers;
    WorklistLines lines = reader.parse(text.lines, &lineNumbers);
    // Unknown definitions are dropped before adding, so the store never sees them.
    dropUnknownDefinitions(lines, lineNumbers);
    add(lines, lineNumbers);
    return Result::Added;
}

namespace {

// Removes the entries `drop` tells, with their line numbers.
template <typename Line, typename Drop>
void DropEntries(QList<Line> &entries, QList<qint32> &lineNumbers, Drop drop)
{
    // Walks from the end, so removeAt never shifts an index not yet visited; for example, dropping
    // 1 of 0..2 leaves 0 untouched.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (drop(entries[i])) {
            entries.removeAt(i);
            lineNumbers.removeAt(i);
        }
    }
}

} // namespace

void WorklistFileImport::dropUnknownDefinitions(WorklistLines &lines,
                                                WorklistFileLineNumbers &lineNumbers)
{
    DropEntries(lines.Adjustors, lineNumbers.Adjustors,
                [this](const AdjWLLine &line) { return !m_adjData.Find(line.lAdjustorsID); });
    DropEntries(lines.Controls, lineNumbers.Controls, [this](const CtlWLLine &line) {
        // Active is asked only after Find has found the control lot, because || evaluates it only
        // when Find succeeded.
        return !m_ctlData.Find(line.lControlsID) || !m_ctlData.Active();
    });
}

void WorklistFileImport::add(const WorklistLines &lines, const WorklistFileLineNumbers &lineNumbers)
{
    try {
        m_import.AddEntries(lines);
    } catch (const WorklistEntryRefused &refusal) {
        // Raise throws out of the lambda for the kind that matches the refusal; value() gives a
        // default (0, or an empty line) for an index outside the lists.
        ForEachWorklistFileKind([&](const auto &kind) {
            if (kind.number != refusal.kind())
                return;
            WorklistFileError::Raise(
                WorklistError::LoadRefused,
                QStringLiteral("Line %1: the %2 entry (cup %3) was refused: %4")
                    .arg((lineNumbers.*kind.lineNumbers).value(refusal.index()))
                    .arg(QLatin1String(kind.name))
                    .arg((lines.*kind.lines).value(refusal.index()).nSampleCupNum)
                    .arg(refusal.reason()));
        });
        // Reached only when no layout kind matches the refusal; the original refusal is then
        // thrown on unchanged.
        throw;
    } catch (const ComError &error) {
        // Store errors other than a refusal pass through unchanged; a refusal keeps its source and
        // description under the load-refused number.
        if (error.number() != StoreError::Refused)
            throw;
        throw ComError(WorklistError::LoadRefused, error.source(), error.description());
    }
}
