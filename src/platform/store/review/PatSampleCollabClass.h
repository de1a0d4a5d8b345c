/*
 * Declares the patient sample record and its record object. Search and stepping come from
 * SampleCollabBase, the getters read the current sample through it, and TestNames runs a statement
 * of its own.
 */
#pragma once

#include "components/ReviewData.h"
#include "platform/store/review/SampleCollabBase.h"

// The kind columns of a patient sample. The birthdate is kept as text and parsed only by
// Birthdate().
struct PatSampleRecord : SampleRecord
{
    QString accNum;
    QString lastName;
    QString firstName;
    QString identifier;
    qint32 sex = 0;
    QString birthdate;
    QString physicianName;
    QString comments;
};

// The stored patient samples.
class PatSampleCollabClass final : public SampleCollabBase<PatSampleCollab, PatSampleRecord>
{
public:
    explicit PatSampleCollabClass(std::shared_ptr<Database> database);

    bool Search(const PatSampleSearchCriteria &criteria, const QDateTime &dtFrom,
                const QDateTime &dtTo) override;
    std::optional<QMap<QString, QString>> TestNames() override;

    QString AccNum() override { return sample("AccNum").accNum; }
    QString LastName() override { return sample("LastName").lastName; }
    QString FirstName() override { return sample("FirstName").firstName; }
    QString Identifier() override { return sample("Identifier").identifier; }
    qint32 Sex() override { return sample("Sex").sex; }
    QDate Birthdate() override;
    QString PhysicianName() override { return sample("PhysicianName").physicianName; }
    QString Comments() override { return sample("Comments").comments; }

private:
    // Prepared once in the constructor and run again on each TestNames call.
    SqlQuery m_testNames;
};
