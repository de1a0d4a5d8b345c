#pragma once

#include "components/WorklistImport.h"
#include "worklist/WorklistFileLayout.h"

#include <QString>
#include <functional>

class AdjData;
class CtlData;
class Formatter;

// Loads a worklist file and adds its entries to the worklist, all of them or none.
class WorklistFileImport
{
public:
    enum class Result {
        Added,
        // No such file: nothing happens, no message.
        FileMissing,
        // The file holds no entry line (text 232).
        NothingToLoad,
        // The file does not begin with the warning line (text 494).
        NotWorklistFile,
    };

    WorklistFileImport(const Formatter &formatter, AdjData &adjData, CtlData &ctlData,
                       WorklistImport &import);

    // Reads the file, runs `beforeParsing` (the screen's pause), parses every line and adds the
    // entries. Raises the reader's errors for a bad file and WorklistError::LoadRefused when the
    // store refuses an entry (naming the entry's line and the store's reason, which names the
    // value); in every such case nothing has been added.
    Result load(const QString &path, const std::function<void()> &beforeParsing = {});

private:
    // Drops, without a message, the control lines whose control lot does not exist or is not
    // active and the adjustor lines whose adjustor definition does not exist.
    void dropUnknownDefinitions(WorklistLines &lines, WorklistFileLineNumbers &lineNumbers);
    // Adds the entries in one go; the store's refusal (StoreError::Refused) is raised as
    // WorklistError::LoadRefused.
    void add(const WorklistLines &lines, const WorklistFileLineNumbers &lineNumbers);

    const Formatter &m_formatter;
    AdjData &m_adjData;
    CtlData &m_ctlData;
    WorklistImport &m_import;
};
