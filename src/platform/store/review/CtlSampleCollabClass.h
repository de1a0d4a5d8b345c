/*
 * Declares the control sample record and its record object. Every getter reads the current sample
 * through the base, which keeps it until the current key changes.
 */
#pragma once

#include "components/ReviewData.h"
#include "platform/store/review/SampleCollabBase.h"

struct CtlSampleRecord : SampleRecord
{
    QString controlName;
    QString controlLot;
    QString controlSource;
    qint32 controlLevel = 0;
    // Held as stored text, and turned into a date only by Expiration().
    QString expiration;
};

// The stored control samples.
class CtlSampleCollabClass final : public SampleCollabBase<CtlSampleCollab, CtlSampleRecord>
{
public:
    explicit CtlSampleCollabClass(std::shared_ptr<Database> database);

    bool Search(const CtlSampleSearchCriteria &criteria, const QDateTime &dtFrom,
                const QDateTime &dtTo) override;

    QString ControlName() override { return sample("ControlName").controlName; }
    QString ControlLot() override { return sample("ControlLot").controlLot; }
    QString ControlSource() override { return sample("ControlSource").controlSource; }
    qint32 ControlLevel() override { return sample("ControlLevel").controlLevel; }
    QDate Expiration() override
    {
        // The date is parsed as ISO. Text that does not parse gives an invalid QDate.
        return QDate::fromString(sample("Expiration").expiration, Qt::ISODate);
    }
};
