#pragma once

#include "results/SampleSearch.h"
#include "results/SampleSteps.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class AdjSampleCollab;
class CollabFactory;
class CtlSampleCollab;
class PatSampleCollab;
class VerSampleCollab;

// The sample record objects of results review, one per kind, and what each kind's record gives the
// screen: its fields for the sample frame, its accession, its search. Kinds are numbered as
// ReviewKind; a number outside them gives nothing.
class ReviewSampleRecords
{
public:
    void Take(CollabFactory &factory);
    // Closes the four record objects and lets them go.
    void Close();
    // Steps over the four, Patient to Verifier.
    SampleSteps Steps() const;

    PatSampleCollab &Patient() const { return *m_patient; }
    AdjSampleCollab &Adjustor() const { return *m_adjustor; }
    VerSampleCollab &Verifier() const { return *m_verifier; }

    // How the frame writes a date and the adjustor's counts; the screen's formats.
    struct Formats
    {
        std::function<QString(const QDate &)> date;
        std::function<QString(double)> counts;
    };
    // The current sample's fields as the kind's frame shows them: value label index and text.
    QList<std::pair<qint16, QString>> FieldTexts(qint32 lKind, const Formats &formats) const;
    // The current sample's accession; "" for the kinds that have none.
    QString Accession(qint32 lKind) const;
    // Restricts the kind of the request's criteria to its matches in the range; False when the
    // record object said no or the request has no criteria.
    bool Search(const SampleSearch::Request &request, const QDateTime &dtFrom,
                const QDateTime &dtTo) const;

private:
    std::shared_ptr<PatSampleCollab> m_patient;
    std::shared_ptr<AdjSampleCollab> m_adjustor;
    std::shared_ptr<CtlSampleCollab> m_control;
    std::shared_ptr<VerSampleCollab> m_verifier;
};
