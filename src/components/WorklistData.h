#pragma once

#include "components/RecordNavigation.h"
#include "components/SampleKinds.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>

class PatSampleCollab;
class AdjSampleCollab;
class CtlSampleCollab;
class VerSampleCollab;
class ResultsCollab;
class PatRangesCollab;
class CtlRangesCollab;
class RatioResultsCollab;

// The worklist data: one record object per kind of worklist entry (kinds numbered as
// WorklistKind), the adjustor and control definitions the entries point at, the display and
// entry settings, and their factory.

// Sample cups are numbered 1 to LastSampleCup; 0 means an entry without a cup. The numbers the
// record objects propose never go past LastProposedSampleCup, like the worklist display's own
// numbering, and wrap round to 1 after it.
inline constexpr qint16 LastSampleCup = 999;
inline constexpr qint16 LastProposedSampleCup = 998;

// One item of a drop-down list the record objects fill: the key the screen keeps as item data
// and the text it shows.
struct WorklistChoice
{
    qint32 Key = 0;
    QString Text;
};

// One level of an adjustor kit lot: the adjustor definition's key and its level code (0, 1, 2).
struct AdjustorLevelChoice
{
    qint32 AdjustorsID = 0;
    qint32 LevelCode = 0;
};

// One test of a started entry: the test code, the kit lot and the per-test status code.
struct TestKitInfoItem
{
    QString TestCode;
    QString KitLot;
    QString Status;

    bool operator==(const TestKitInfoItem &) const = default;
};

// What PatWLCollab.Search matches. A cup of 0 and empty texts match every entry; a text matches
// the entries whose field begins with it, ignoring the case of A to Z. Every character counts as
// itself: "%", "_" and "'" are not wildcards or quotes.
struct PatWLSearchCriteria
{
    qint16 SampleCupNum = 0;
    QString AccNum;
    QString LastName;
    QString FirstName;
};

// What VerWLCollab.Search matches, as for patients; a level of 0 matches every level, any
// other the entries with exactly that character code ("a" is not "A").
struct VerWLSearchCriteria
{
    qint16 SampleCupNum = 0;
    QString AccNum;
    QString VerifierLotNum;
    quint8 VerifierLevel = 0;
};

// What every worklist record object offers: it steps through the entries of its kind, in the
// order they were added (RecordNavigation.h), and shows the current one as properties.
//
// - Fetch and Requery select every entry of the kind again (lifting a Search); the first entry
//   becomes current. Values set and not written with Update are dropped by every call that
//   changes the current entry (Fetch, Requery, Search, the moves, GoToRec, AddNew) and by Close.
// - Reading a property, setting one, Update and Delete need a current entry (or a new one after
//   AddNew); at either end, or after a GoToRec that found nothing, they raise instead of
//   reaching some other entry.
// - Update writes the entry in one transaction: all of it or, on an error, nothing; the values
//   set stay, so the caller may correct them and call Update again. A new entry stays current
//   after Update.
// - Delete removes the current entry only; until the next move no entry is current, MoveNext
//   then reaches the entry after it and MovePrevious the one before it. A patient entry whose
//   status in the database is not 0 (started) is refused, whatever the caller read before.
// - GoToRec looks for the key among the kind's entries in the database: False when the kind has
//   no such entry (any more).
// - PrimaryKey and SampleCupNum answer from the selection: also for an entry stepped to that has
//   left the worklist since it was selected (the instrument finished it), whose other properties
//   raise; GoToRec with its key tells whether it is still there.
class WorklistCollab : public KeyedRecordNavigation
{
public:
    // Both select every entry of the kind, the first current (none when there are none).
    virtual void Fetch() = 0;
    virtual void Requery() = 0;

    virtual void AddNew() = 0;
    virtual void Update() = 0;
    virtual void CancelUpdate() = 0;
    virtual void Delete() = 0;
    virtual void Close() = 0;

    virtual qint32 PrimaryKey() = 0;
    virtual qint32 SampleStatus() = 0;
    virtual QDateTime TimeCreated() = 0;
    virtual QList<TestKitInfoItem> TestKitInfo() = 0;
    virtual qint16 SampleCupNum() = 0;
    virtual void SetSampleCupNum(qint16 nSampleCupNum) = 0;

    // Set a cup number (0 for none), read the cup proposed after it: the next cup that no entry
    // of any kind uses, wrapping round after LastProposedSampleCup; 0 when every cup is in use.
    virtual qint16 NextSampleCupNum() = 0;
    virtual void SetNextSampleCupNum(qint16 nSampleCupNum) = 0;
};

class PatWLCollab : public WorklistCollab
{
public:
    // Keeps only the entries that match; True when there is at least one.
    virtual bool Search(const PatWLSearchCriteria &criteria) = 0;
    // True when an entry of any of the four kinds uses the cup (never for cup 0).
    virtual bool SampleCupInUse(qint16 nSampleCupNum) = 0;
    // The host answered a query with an order: the worklist is read afresh before the entry
    // for it is made.
    virtual void HostOrderReceived() = 0;
    // The captions of the nine patient fields under the keys "1" to "9"; nothing when the
    // laboratory has set none.
    virtual std::optional<QMap<QString, QString>> PatientLabels() = 0;

    virtual qint16 ManDilFact() = 0;
    virtual void SetManDilFact(qint16 nManDilFact) = 0;
    virtual QString AccNum() = 0;
    virtual void SetAccNum(const QString &sAccNum) = 0;
    virtual QString LastName() = 0;
    virtual void SetLastName(const QString &sLastName) = 0;
    virtual QString FirstName() = 0;
    virtual void SetFirstName(const QString &sFirstName) = 0;
    virtual QString Identifier() = 0;
    virtual void SetIdentifier(const QString &sIdentifier) = 0;
    // 0 none, 1 or 2; another code is refused by Update.
    virtual qint32 Sex() = 0;
    virtual void SetSex(qint32 lSex) = 0;
    // A null date is no birth date (the zero date). Screens convert the text of the internal
    // date form (format 1, MM/dd/yyyy) with Formatter::ReadDate.
    virtual QDate Birthdate() = 0;
    virtual void SetBirthdate(const QDate &dtBirthdate) = 0;
    virtual QString PhysicianName() = 0;
    virtual void SetPhysicianName(const QString &sPhysicianName) = 0;
    virtual QString Comments() = 0;
    virtual void SetComments(const QString &sComments) = 0;
    // Above 0 when the entry belongs to a sample the LIS side linked; set only by that side.
    virtual qint32 LinkToSampleID() = 0;
};

class CtlWLCollab : public WorklistCollab
{
public:
    // Keeps only the entries on the cup (0: every entry); True when there is at least one.
    virtual bool Search(qint16 nSampleCupNum) = 0;

    // The names of the control materials with an active lot, in text order.
    virtual QStringList ControlNames() = 0;
    // The active lots of a control name: key ControlsID, text the lot.
    virtual QList<WorklistChoice> ControlLots(const QString &sControlName) = 0;
    // The levels of a control lot: the level's key and its number as text.
    virtual QList<WorklistChoice> ControlLevels(qint32 lControlsID) = 0;

    virtual qint16 ManDilFact() = 0;
    virtual void SetManDilFact(qint16 nManDilFact) = 0;
    // The control lot; Update refuses a key that names no control lot.
    virtual qint32 ControlsID() = 0;
    virtual void SetControlsID(qint32 lControlsID) = 0;
    virtual quint8 ControlLevel() = 0;
    virtual void SetControlLevel(quint8 nControlLevel) = 0;
};

class AdjWLCollab : public WorklistCollab
{
public:
    // Keeps only the entries on the cup (0: every entry); True when there is at least one.
    virtual bool Search(qint16 nSampleCupNum) = 0;

    // The tests with adjustors: key the test's key, text its code, in text order.
    virtual QList<WorklistChoice> AdjustorTests() = 0;
    // The kit lots of a test that have adjustors: key the kit lot's key, text its number.
    virtual QList<WorklistChoice> KitLots(qint32 lTestKey) = 0;
    // The adjustor lot numbers of a kit lot as texts, oldest first (the last is the one shown).
    virtual QStringList AdjustorLots(qint32 lKitLotKey) = 0;
    // The adjustor definitions of a kit lot, by level code.
    virtual QList<AdjustorLevelChoice> AdjustorLevels(qint32 lKitLotKey) = 0;

    // The adjustor definition; Update refuses a key that names none.
    virtual qint32 AdjustorsID() = 0;
    virtual void SetAdjustorsID(qint32 lAdjustorsID) = 0;
};

class VerWLCollab : public WorklistCollab
{
public:
    // Keeps only the entries that match; True when there is at least one.
    virtual bool Search(const VerWLSearchCriteria &criteria) = 0;

    virtual qint16 ManDilFact() = 0;
    virtual void SetManDilFact(qint16 nManDilFact) = 0;
    virtual QString AccNum() = 0;
    virtual void SetAccNum(const QString &sAccNum) = 0;
    virtual QString VerifierLotNum() = 0;
    virtual void SetVerifierLotNum(const QString &sVerifierLotNum) = 0;
    // The character code of the level character.
    virtual quint8 VerifierLevel() = 0;
    virtual void SetVerifierLevel(quint8 nVerifierLevel) = 0;
    virtual double VerifierLowRange() = 0;
    virtual void SetVerifierLowRange(double dVerifierLowRange) = 0;
    virtual double VerifierHighRange() = 0;
    virtual void SetVerifierHighRange(double dVerifierHighRange) = 0;
};

// An adjustor definition looked up by its key. Find works with or without Open; the properties
// raise until a Find has succeeded, and every call raises after Close.
class AdjData
{
public:
    virtual ~AdjData() = default;
    // False when the definitions cannot be read.
    virtual bool Open() = 0;
    virtual bool Find(qint32 lAdjustorsID) = 0;
    virtual void Close() = 0;

    virtual QString TestName() = 0;
    virtual qint32 KitLot() = 0;
    virtual qint16 AdjustorLot() = 0;
    virtual qint32 AdjustorLevel() = 0;
};

// A control lot looked up by its key (ControlsID); used as AdjData is.
class CtlData
{
public:
    virtual ~CtlData() = default;
    virtual bool Open() = 0;
    virtual bool Find(qint32 lControlsID) = 0;
    virtual void Close() = 0;

    virtual QString ControlName() = 0;
    virtual QString ControlLot() = 0;
    virtual bool Active() = 0;
};

// The display formats and entry defaults of the configuration record, read at every call.
class CollabSettings
{
public:
    virtual ~CollabSettings() = default;
    // Date format code 1 to 3, time format 1 or 2, number format 1 or 2 (see Formatter.h).
    virtual qint32 DateFormat() = 0;
    virtual qint32 TimeFormat() = 0;
    virtual qint32 NumberFormat() = 0;
    // The worklist display also shows when each entry was made.
    virtual bool ExtendedView() = 0;
    // Defaults of the worklist entry screen's Auto Increment, Skip Name and Skip Demographics.
    virtual bool AutoIncrement() = 0;
    virtual bool SkipName() = 0;
    virtual bool SkipDemographics() = 0;
    // LIS host query mode: 0 none, 1 uni-directional, 2 bi-directional, 3 with host query.
    virtual qint16 LISMode() = 0;
    // The mode results review hands to ResultTextCollab::GetResultText: the number format.
    virtual qint16 ResultTextMode() = 0;
    // Results review prints a finished patient as the alternative patient report.
    virtual bool AltPatientReport() = 0;
    virtual void Close() = 0;
};

// The orders of the LIS host that are pending for an accession: ordered, not yet run. The LIS
// link keeps them as they arrive; the worklist screens read them. Steps like a record object:
// after FetchOrders the first order is current; TestName raises without a current order.
class LISTests : public RecordNavigation
{
public:
    // The pending orders of the accession for a patient (WorklistKind::Patient) or a verifier
    // (WorklistKind::Verifier), in the order they arrived. The accession matches exactly.
    virtual void FetchOrders(const QString &sAccNum, qint32 lKind) = 0;
    // The code of the ordered test.
    virtual QString TestName() = 0;
    // The patient the current order names, as the host sent it.
    virtual QString LastName() = 0;
    virtual QString FirstName() = 0;
    // A null date when the host sent none.
    virtual QDate Birthdate() = 0;
    virtual QString Identifier() = 0;
    // 0 none, 1 male, 2 female.
    virtual qint32 Sex() = 0;
    virtual QString PhysicianName() = 0;
    virtual void Close() = 0;
};

class CollabFactory
{
public:
    virtual ~CollabFactory() = default;
    virtual std::shared_ptr<PatWLCollab> GetPatWLCollab() = 0;
    virtual std::shared_ptr<VerWLCollab> GetVerWLCollab() = 0;
    virtual std::shared_ptr<AdjWLCollab> GetAdjWLCollab() = 0;
    virtual std::shared_ptr<CtlWLCollab> GetCtlWLCollab() = 0;
    virtual std::shared_ptr<CollabSettings> GetCollabSettings() = 0;
    virtual std::shared_ptr<LISTests> GetLISTests() = 0;
    // The record objects of results review (ReviewData.h), each new.
    virtual std::shared_ptr<PatSampleCollab> GetPatSampleCollab() = 0;
    virtual std::shared_ptr<AdjSampleCollab> GetAdjSampleCollab() = 0;
    virtual std::shared_ptr<CtlSampleCollab> GetCtlSampleCollab() = 0;
    virtual std::shared_ptr<VerSampleCollab> GetVerSampleCollab() = 0;
    virtual std::shared_ptr<ResultsCollab> GetResultsCollab() = 0;
    virtual std::shared_ptr<PatRangesCollab> GetPatRangesCollab() = 0;
    virtual std::shared_ptr<CtlRangesCollab> GetCtlRangesCollab() = 0;
    virtual std::shared_ptr<RatioResultsCollab> GetRatioResultsCollab() = 0;
};
