/*
 * Reads levels and rule schemes through record objects of their own; each call opens its object,
 * reads and closes it.
 */
#include "qc/ControlLevelChecks.h"

#include "components/QCData.h"

QList<ControlCascadeSteps::LevelRow> LevelsOfLink(QCDECollabFactory &factory, qint32 lLinkID)
{
    const std::shared_ptr<QCDELevelsCollab> levels = factory.GetLevelsCollab();
    levels->Open();
    levels->FetchOfLink(lLinkID);
    QList<ControlCascadeSteps::LevelRow> rows;
    // Each level gives its id and number, in fetch order; a link without levels gives an empty
    // list.
    for (; !levels->Eof(); levels->MoveNext())
        rows.append({levels->LevelID(), levels->LevelNum()});
    levels->Close();
    return rows;
}

qint32 RuleSchemeOf(QCDECollabFactory &factory, qint32 lTestID)
{
    const std::shared_ptr<QCDERulesCollab> rules = factory.GetRulesCollab();
    rules->Open();
    rules->Fetch(lTestID);
    // Eof right after the fetch means the test has no rule row.
    const qint32 nScheme = rules->Eof() ? 0 : rules->QCRule();
    rules->Close();
    return nScheme;
}
