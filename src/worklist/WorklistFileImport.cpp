#include "worklist/WorklistFileImport.h"

#include "components/ComError.h"
#include "components/WorklistData.h"
#include "worklist/WorklistFileError.h"
#include "worklist/WorklistFileReader.h"

namespace {

// The data provider's number for a refused write.
constexpr qint32 ProviderRefused = static_cast<qint32>(0x80040E21u);

} // namespace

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
    if (beforeParsing)
        beforeParsing();
    add(withKnownDefinitions(reader.parse(text.lines)));
    return Result::Added;
}

WorklistLines WorklistFileImport::withKnownDefinitions(WorklistLines lines)
{
    lines.Adjustors.removeIf(
        [this](const AdjWLLine &line) { return !m_adjData.Find(line.lAdjustorsID); });
    lines.Controls.removeIf([this](const CtlWLLine &line) {
        return !m_ctlData.Find(line.lControlsID) || !m_ctlData.Active();
    });
    return lines;
}

void WorklistFileImport::add(const WorklistLines &lines)
{
    try {
        m_import.AddEntries(lines);
    } catch (const ComError &error) {
        if (error.number() != ProviderRefused)
            throw;
        throw ComError(WorklistFileError::LoadRefused, error.source(), error.description());
    }
}
