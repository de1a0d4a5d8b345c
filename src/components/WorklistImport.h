#pragma once

#include "components/ComError.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

// The entries of a worklist text file, one list per kind in file order, as the reader takes them
// from the file's lines and the import adds them.
struct PatWLLine
{
    qint16 nSampleCupNum = 0;
    qint16 nManDilFac = 0;
    QString sAccNum;
    QString sLastName;
    QString sFirstName;
    QString sIdentifier;
    qint16 nSex = 0;
    // A null date: no birth date.
    QDate dtBirthdate;
    QString sPhysicianName;
    QString sComments;

    bool operator==(const PatWLLine &) const = default;
};

struct CtlWLLine
{
    qint16 nSampleCupNum = 0;
    qint16 nManDilFac = 0;
    qint16 nControlLevel = 0;
    qint32 lControlsID = 0;

    bool operator==(const CtlWLLine &) const = default;
};

struct AdjWLLine
{
    qint16 nSampleCupNum = 0;
    qint32 lAdjustorsID = 0;

    bool operator==(const AdjWLLine &) const = default;
};

struct VerWLLine
{
    qint16 nSampleCupNum = 0;
    qint16 nManDilFac = 0;
    QString sAccNum;
    QString sVerifierLotNum;
    // The character code of the level character.
    qint16 nVerifierLevel = 0;
    double dVerifierLowRange = 0.0;
    double dVerifierHighRange = 0.0;

    bool operator==(const VerWLLine &) const = default;
};

struct WorklistLines
{
    QList<PatWLLine> Patients;
    QList<CtlWLLine> Controls;
    QList<AdjWLLine> Adjustors;
    QList<VerWLLine> Verifiers;

    bool operator==(const WorklistLines &) const = default;
};

// The store's refusal of one entry of a batch: the entry's kind (the worklist numbering, 1 to 4),
// its index in that kind's list, counted from 0, and the store's reason, which names the value.
class WorklistEntryRefused : public ComError
{
public:
    WorklistEntryRefused(const ComError &error, qint32 kind, qsizetype index, QString reason)
        : ComError(error), m_kind(kind), m_index(index), m_reason(std::move(reason))
    {}

    qint32 kind() const { return m_kind; }
    qsizetype index() const { return m_index; }
    const QString &reason() const { return m_reason; }

private:
    qint32 m_kind;
    qsizetype m_index;
    QString m_reason;
};

// Adds a whole batch of worklist entries at once. The four record objects write one entry per
// transaction; a file is loaded completely or not at all, so its entries go in together.
class WorklistImport
{
public:
    virtual ~WorklistImport() = default;

    // Adds the patients, then the adjustors, the controls and the verifiers, each kind in list
    // order, as new entries that nobody has started. Every value must be one the record objects
    // accept (cup and dilution 0 to 999, sex 0 to 2, levels 0 to 255, an existing control lot
    // and adjustor definition, finite ranges). On any refusal or failure nothing is added and
    // the store's error is raised, its description naming the entry (kind, place in its list
    // counted from 1, cup); a refused entry raises WorklistEntryRefused.
    virtual void AddEntries(const WorklistLines &lines) = 0;
};
