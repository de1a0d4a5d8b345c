/*
 * Decides when the entry screen asks the LIS for an accession's pending orders, formats the
 * pending-tests line and tells whether a LIS data event answers the host query outstanding.
 */
#include "worklist/LISLookUpRules.h"

bool LISLookUpWanted(qint16 nLISMode, const QString &sAccession, bool bEntryDisplayed)
{
    return !sAccession.isEmpty() && !bEntryDisplayed &&
           (nLISMode == LISMode::BiDirectional || nLISMode == LISMode::HostQuery);
}

QString PendingTestsLine(const QString &sLabel, const QStringList &testCodes)
{
    QString sLine = sLabel;
    for (qsizetype i = 0; i < testCodes.size(); ++i) {
        // Label "Tests:" with codes A and B gives "Tests: A, B"; an empty list gives the label
        // alone.
        sLine += QLatin1Char(' ') + testCodes.at(i);
        if (i + 1 < testCodes.size())
            sLine += QLatin1Char(',');
    }
    return sLine;
}

bool AnswersHostQuery(const std::optional<QString> &sQueried, qint32 lEventID,
                      const QString &sEventAccession)
{
    if (!sQueried)
        return false;
    // A query error counts whatever accession it carries; other events must name the accession
    // queried.
    return lEventID == LISDataEvent::QueryError || sEventAccession == *sQueried;
}
