#pragma once

#include <QList>
#include <QString>

// The include rules of docs/layers.md, read from the #include lines of the source tree.

// Why a file (path relative to src/) may not include a project header ("folder/Name.h", or a
// bare name for one beside it); empty when it may.
QString BrokenIncludeRule(const QString &sFromPath, const QString &sInclude);

struct IncludeViolation
{
    QString file; // relative to src/
    int line = 0;
    QString include;
    QString reason;
};

// Every quoted #include under sSourceDir that breaks a rule.
QList<IncludeViolation> FindIncludeViolations(const QString &sSourceDir);
