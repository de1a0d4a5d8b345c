/*
 * Gives patient worklist entries their typed properties on top of the shared record-object
 * handling in WorklistCollabBase. Each getter reads the record being added or edited when there is
 * one, else the current entry. Each setter starts an edit of the current entry if none is under
 * way and changes only that pending copy, which reaches the database on Update. The property name
 * handed to entry and edit is the one reported when there is no current entry. LinkToSampleID has
 * no setter, and a PatWLLabels member holds the query for the configured field captions.
 */
#pragma once

#include "platform/store/worklist/PatWLLabels.h"
#include "platform/store/worklist/PatWLRecord.h"
#include "platform/store/worklist/WorklistCollabBase.h"

// The patient entries of the worklist.
class PatWLCollabClass final : public WorklistCollabBase<PatWLCollab, PatWLRecord>
{
public:
    explicit PatWLCollabClass(std::shared_ptr<Database> database);

    bool Search(const PatWLSearchCriteria &criteria) override;
    bool SampleCupInUse(qint16 nSampleCupNum) override;
    void HostOrderReceived() override;
    std::optional<QMap<QString, QString>> PatientLabels() override;

    qint16 ManDilFact() override { return manDilFact(); }
    void SetManDilFact(qint16 nManDilFact) override { setManDilFact(nManDilFact); }
    // Example: SetAccNum followed by MoveNext loses the new number, because a move drops the
    // pending copy unwritten.
    QString AccNum() override { return entry("AccNum").accNum; }
    void SetAccNum(const QString &sAccNum) override { edit("AccNum").accNum = sAccNum; }
    QString LastName() override { return entry("LastName").lastName; }
    void SetLastName(const QString &sLastName) override { edit("LastName").lastName = sLastName; }
    QString FirstName() override { return entry("FirstName").firstName; }
    void SetFirstName(const QString &sFirstName) override
    {
        edit("FirstName").firstName = sFirstName;
    }
    QString Identifier() override { return entry("Identifier").identifier; }
    void SetIdentifier(const QString &sIdentifier) override
    {
        edit("Identifier").identifier = sIdentifier;
    }
    qint32 Sex() override { return entry("Sex").sex; }
    void SetSex(qint32 lSex) override;
    QDate Birthdate() override;
    void SetBirthdate(const QDate &dtBirthdate) override;
    QString PhysicianName() override { return entry("PhysicianName").physicianName; }
    void SetPhysicianName(const QString &sPhysicianName) override
    {
        edit("PhysicianName").physicianName = sPhysicianName;
    }
    QString Comments() override { return entry("Comments").comments; }
    void SetComments(const QString &sComments) override { edit("Comments").comments = sComments; }
    qint32 LinkToSampleID() override { return entry("LinkToSampleID").linkToSampleID; }

private:
    PatWLLabels m_labels;
};
