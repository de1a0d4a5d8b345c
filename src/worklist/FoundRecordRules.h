#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// The found-records list of the worklist entry screen: its header labels per kind, and how the
// criteria typed into the search dialog are read and compared.

// A header label: its text number and width in twips; text 0 marks a label the kind does not
// use (hidden, no width, and its column has no width either).
struct FoundHeader
{
    qint32 lText;
    double dWidth;
};

struct FoundLayout
{
    std::array<FoundHeader, 4> headers;
    // The column (from 1) made narrower than its label, and by how much.
    qint16 nNarrowedColumn;
    double dNarrowBy;
};

// The layout of a kind (1 to 4); the patient layout for any other number.
const FoundLayout &FoundLayoutOf(qint32 lKind);

// A cup number or lot typed as a criterion: 0 (any) when empty, else its value ("0012" is 12),
// kept within the 16-bit range.
qint16 CriterionNumber(const QString &sText);

// The criteria of a control or adjustor search that the kind's record object does not match
// itself; the found list narrows with them. Empty after a search ends.
struct FoundListCriteria
{
    QString controlName;
    QString controlLot;
    QString test;
    qint16 adjustorLot = 0;
};

// A text criterion kept by the screen: empty matches everything, otherwise the whole text must
// equal the value ignoring case (no prefix, no trimming).
bool CriterionMatches(const QString &sCriterion, const QString &sValue);
