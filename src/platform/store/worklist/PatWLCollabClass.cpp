/*
 * Implements the patient worklist entries on the worklist base with the PatWL table description.
 * It adds a search by cup number, accession and names, a cup-in-use check, the patient labels, and
 * the sex and birthdate fields with their checks.
 */
#include "platform/store/worklist/PatWLCollabClass.h"

#include "platform/store/worklist/PatWLTable.h"

PatWLCollabClass::PatWLCollabClass(std::shared_ptr<Database> database)
    : WorklistCollabBase(database, PatWLTable::Table()), m_labels(*database)
{}

bool PatWLCollabClass::Search(const PatWLSearchCriteria &criteria)
{
    return search(
        {criteria.SampleCupNum, {criteria.AccNum, criteria.LastName, criteria.FirstName}, 0});
}

bool PatWLCollabClass::SampleCupInUse(qint16 nSampleCupNum)
{
    return cups().inUse(nSampleCupNum);
}

// Other objects may have written entries meanwhile: read the selection again so that the
// entry made for the host's order is compared with the whole worklist.
void PatWLCollabClass::HostOrderReceived()
{
    selectAll();
}

std::optional<QMap<QString, QString>> PatWLCollabClass::PatientLabels()
{
    requireOpen();
    return m_labels.read();
}

void PatWLCollabClass::SetSex(qint32 lSex)
{
    // The range check runs before edit, so a refused value leaves the entry as it was.
    WorklistError::RequireRange(QStringLiteral("Sex"), lSex, 0, 2);
    edit("Sex").sex = lSex;
}

QDate PatWLCollabClass::Birthdate()
{
    // Birthdates are stored as ISO text, and an empty text reads back as an invalid QDate.
    return QDate::fromString(entry("Birthdate").birthdate, Qt::ISODate);
}

void PatWLCollabClass::SetBirthdate(const QDate &dtBirthdate)
{
    // An invalid date clears the stored birthdate to empty text. A valid date must fall in the
    // years 1 to 9999, so year 10000 is refused.
    if (dtBirthdate.isValid() && (dtBirthdate.year() < 1 || dtBirthdate.year() > 9999))
        WorklistError::RaiseRefusedValue(QStringLiteral("Birthdate"),
                                         dtBirthdate.toString(Qt::ISODate),
                                         QStringLiteral("a date of the years 1 to 9999"));
    edit("Birthdate").birthdate =
        dtBirthdate.isValid() ? dtBirthdate.toString(Qt::ISODate) : QString();
}
