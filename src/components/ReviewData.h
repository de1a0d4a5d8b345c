#pragma once

#include "components/RecordNavigation.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

// The record objects of results review: the stored samples of each kind, their results, the
// reference ranges and control limits of a result, the ratio results of a sample and the text
// of a result. CollabFactory (WorklistData.h) hands them out; ResultTextCollab comes from
// New<ResultTextCollab>(). Everything here only reads.
//
// Keys. A sample's PrimaryKey is the stored sample's key; SampleID is the number the instrument
// gave it, which repeats across runs. Everything that belongs to one sample (its results, its
// ratio results) is therefore fetched by the PrimaryKey, never by the SampleID.
//
// Dates. A null QDateTime is "no date". RefreshByDateTime and Search keep the samples whose
// TimeRead lies between from and to, both ends included; a null end leaves that side open, so
// two null ends select every date.
//
// Stepping (RecordNavigation.h):
// - after a RefreshByDateTime, Search or Fetch the first row is current;
// - reading a property without a current row raises the "no current record" error
//   (0x800A0BCD) naming the property; after Close every call raises.
// - A failed read raises (a store error); True is the answer of every fetch that returns.

// What PatSampleCollab.Search matches: a cup of 0 and empty texts match every sample; a text
// matches the samples whose field begins with it, ignoring the case of A to Z, every character
// counting as itself ("%" and "_" are no wildcards).
struct PatSampleSearchCriteria
{
    qint16 SampleCupNum = 0;
    QString AccNum{};
    QString LastName{};
    QString FirstName{};
    QString Identifier{};
    QString PhysicianName{};
};

// As for patients; an adjustor lot of 0 matches every lot, any other exactly.
struct AdjSampleSearchCriteria
{
    qint16 SampleCupNum = 0;
    QString TestName{};
    qint16 AdjustorLot = 0;
};

struct CtlSampleSearchCriteria
{
    qint16 SampleCupNum = 0;
    QString ControlName{};
    QString ControlLot{};
};

// A level of 0 matches every level, any other exactly that character code.
struct VerSampleSearchCriteria
{
    qint16 SampleCupNum = 0;
    QString AccNum{};
    QString VerifierLotNum{};
    quint8 VerifierLevel = 0;
};

// The samples of a record object's selection as a list of them shows them: each sample's key, its
// cup and the fields of its kind the list shows (each kind's ListedText and ListedNumber number
// them), in the order of the selection. Read with the selection, kept small: a text is stored as
// it is kept, and written out only when asked for.
class SampleListing
{
public:
    virtual ~SampleListing() = default;
    virtual qint32 Count() const = 0;
    // Of the sample in `row`, from 0.
    virtual qint32 PrimaryKey(qint32 row) const = 0;
    virtual qint16 SampleCupNum(qint32 row) const = 0;
    // A listed text as stored; it stays as it is while the listing lives.
    virtual QStringView Text(qint32 row, qint32 lField) const = 0;
    virtual qint32 Number(qint32 row, qint32 lField) const = 0;
};

// What the four sample record objects share. The samples of the kind are in the order they
// were read (TimeRead, then PrimaryKey for samples read at the same moment); GoToRec finds a
// sample only in the selection.
class SampleCollab : public KeyedRecordNavigation
{
public:
    // Re-reads the kind's samples read in the range, lifting a Search; True on success.
    virtual bool RefreshByDateTime(const QDateTime &dtFrom, const QDateTime &dtTo) = 0;
    // Selects the one sample of the kind with that key, lifting a Search, and makes it current;
    // False when the kind has no such sample, and then no row is current. Its cost does not grow
    // with the samples stored.
    virtual bool FetchByKey(qint32 lPrimaryKey) = 0;
    virtual void Close() = 0;

    virtual qint32 PrimaryKey() = 0;
    virtual qint32 SampleID() = 0;
    // RunStatus: 20 or more finished.
    virtual qint32 SampleStatus() = 0;
    virtual qint16 SampleCupNum() = 0;
    // Local time.
    virtual QDateTime TimeRead() = 0;
    // The samples of the selection as a list shows them; a Search reads them with its matches.
    virtual std::shared_ptr<const SampleListing> Listing() = 0;
};

class PatSampleCollab : public SampleCollab
{
public:
    enum ListedText : qint32 {
        ListedAccNum,
        ListedLastName,
        ListedFirstName,
        ListedIdentifier,
        ListedPhysicianName
    };

    // Keeps the matching samples of the range until the next RefreshByDateTime; True on
    // success, also when nothing matched (then Eof and Bof).
    virtual bool Search(const PatSampleSearchCriteria &criteria, const QDateTime &dtFrom,
                        const QDateTime &dtTo) = 0;
    // The codes of the catalogue's tests, key and item alike, in code order; nothing when the
    // catalogue holds no test. Every kind's search offers these.
    virtual std::optional<QMap<QString, QString>> TestNames() = 0;

    virtual QString AccNum() = 0;
    virtual QString LastName() = 0;
    virtual QString FirstName() = 0;
    virtual QString Identifier() = 0;
    // 0 none, 1 or 2.
    virtual qint32 Sex() = 0;
    // Null: no birth date.
    virtual QDate Birthdate() = 0;
    virtual QString PhysicianName() = 0;
    virtual QString Comments() = 0;
};

class AdjSampleCollab : public SampleCollab
{
public:
    enum ListedText : qint32 { ListedTestName };
    enum ListedNumber : qint32 { ListedAdjustorLot };

    virtual bool Search(const AdjSampleSearchCriteria &criteria, const QDateTime &dtFrom,
                        const QDateTime &dtTo) = 0;

    virtual QString TestName() = 0;
    virtual qint32 KitLot() = 0;
    virtual qint16 AdjustorLot() = 0;
    virtual qint32 AdjustorLevel() = 0;
    // The counts the level is to read; the alternative ones, 0 none, take precedence.
    virtual double AdjustorCPS() = 0;
    virtual double AltAdjustorCPS() = 0;
    // Mean and coefficient of variation (percent) of the replicates' counts: as the kit's
    // adjustment used them when the sample went into one (a replicate it left out counts in
    // neither), else over every replicate.
    virtual double MeanCPS() = 0;
    virtual double CV() = 0;
    // The 1-based replicate the adjustment left out, 0 none, and its counts.
    virtual qint32 OmittedReplicate() = 0;
    virtual double OmittedCPS() = 0;
};

class CtlSampleCollab : public SampleCollab
{
public:
    enum ListedText : qint32 { ListedControlName, ListedControlLot };

    virtual bool Search(const CtlSampleSearchCriteria &criteria, const QDateTime &dtFrom,
                        const QDateTime &dtTo) = 0;

    virtual QString ControlName() = 0;
    virtual QString ControlLot() = 0;
    virtual QString ControlSource() = 0;
    virtual qint32 ControlLevel() = 0;
    // Null: no expiration kept.
    virtual QDate Expiration() = 0;
};

class VerSampleCollab : public SampleCollab
{
public:
    enum ListedText : qint32 { ListedAccNum, ListedVerifierLotNum };
    enum ListedNumber : qint32 { ListedVerifierLevel };

    virtual bool Search(const VerSampleSearchCriteria &criteria, const QDateTime &dtFrom,
                        const QDateTime &dtTo) = 0;

    virtual QString AccNum() = 0;
    virtual QString VerifierLotNum() = 0;
    // The character code of the level character.
    virtual quint8 VerifierLevel() = 0;
    virtual double VerifierLowRange() = 0;
    virtual double VerifierHighRange() = 0;
};

// The results of one sample, in the order they were stored.
class ResultsCollab : public RecordNavigation
{
public:
    // The results of the sample with that PrimaryKey, only those of the test whose code is
    // sTestName unless it is ""; True on success, also when there is none (Eof and Bof).
    virtual bool FetchBySample(qint32 lSampleKey, const QString &sTestName) = 0;
    // Makes the fetched result with that Res_ID current; False, and no result current, when the
    // fetch holds none.
    virtual bool FindResult(qint32 lResultID) = 0;
    virtual void Close() = 0;

    virtual qint32 ResultID() = 0;
    virtual QString TestName() = 0;
    // RunStatus: 20 or more a result with a value.
    virtual qint32 Status() = 0;
    // The test's assay type: 1 quantitative, 3 a result shown without units.
    virtual qint32 ResultType() = 0;
    virtual qint32 KitLot() = 0;
    virtual double CPS() = 0;
    // Local time.
    virtual QDateTime ResultTime() = 0;
    // A patient result: the key PatRangesCollab.FetchByKey takes; 0 none.
    virtual qint32 PatRangesKey() = 0;
    // A control result: the key CtlRangesCollab.FetchByKey takes; 0 none.
    virtual qint32 CtlRangesKey() = 0;
    virtual qint32 Dilution() = 0;
    virtual QString ExtraText() = 0;
    virtual double RangeFactor() = 0;
    virtual qint16 Decimals() = 0;
    // The factor of the test's current unit (rules/ReportingUnit.h): the stored value and
    // its ranges are shown converted with it.
    virtual double UnitFactor() = 0;
};

// The reference ranges of a patient result's test, in range number order; the first is the
// main range. A limit of -1 is no limit; operators 0 none, 1 <, 2 <=, 3 >, 4 >=.
class PatRangesCollab : public RecordNavigation
{
public:
    // True on success, also when the key has no ranges (Eof and Bof).
    virtual bool FetchByKey(qint32 lRangesKey) = 0;
    virtual void Close() = 0;

    virtual QString RangeName() = 0;
    virtual double LowLimit() = 0;
    virtual double HighLimit() = 0;
    virtual qint32 LowOperator() = 0;
    virtual qint32 HighOperator() = 0;
};

// The limits of a control result's level for its test: one row, or none when the level's
// limits were removed since.
class CtlRangesCollab
{
public:
    virtual ~CtlRangesCollab() = default;
    virtual bool FetchByKey(qint32 lRangesKey) = 0;
    virtual bool MoveFirst() = 0;
    virtual bool Eof() = 0;
    virtual bool Bof() = 0;
    virtual void Close() = 0;

    virtual double LowLimit() = 0;
    virtual double HighLimit() = 0;
};

// The ratio results of a sample whose ratio definition is active, in the order they were
// stored.
class RatioResultsCollab : public RecordNavigation
{
public:
    // True on success, also when the sample has no ratio (Eof and Bof).
    virtual bool FetchBySample(qint32 lSampleKey) = 0;
    virtual void Close() = 0;

    virtual qint32 NumeratorResultID() = 0;
    virtual qint32 DenominatorResultID() = 0;
    // RatioStatus: 20 computed, 10 a member without value, 15 a zero denominator, 16 members
    // shown in different units.
    virtual qint32 Status() = 0;
    virtual QString RatioName() = 0;
};

// The text of a result as every report, the review screen and the LIS send show it: one rule
// for all of them. GetResultText loads a result; Units, Flags and IsNormal then describe it.
//
// - Text: the value in the test's current unit (the stored value times the unit's factor; a
//   factor of 0 leaves it as stored) with the result's decimals, rounded half away from zero,
//   in number format nMode (1 "1234.5", 2 "1234,5"; no digit groups). "" for a result without
//   value.
// - Units: the test's current unit; "" for a test of assay type 3.
// - Flags, comma-separated, in this order: "H" above or "L" below the main reference range of
//   a patient result (its first range, both limits times the result's range factor; a limit of
//   -1 does not count; value and limits compared in the storage unit) or the limits of a control
//   result's level (as they stand now), "D" for a result measured
//   diluted (dilution above 1). The catalogue keeps no critical limits and no measuring range of
//   the analyzer, so no flag stands for them. A result without value has no flags.
// - IsNormal: False for a result without value and for a result flagged "H" or "L"; True
//   otherwise (a control result within its limits, an adjustor or verifier result).
//
// Raises StoreError::Failed for a result ID that names no result and for a mode other than 1
// or 2; then the last loaded result stays.
class ResultTextCollab
{
public:
    virtual ~ResultTextCollab() = default;
    virtual QString GetResultText(qint32 lResultID, qint16 nMode) = 0;
    virtual QString Units() = 0;
    virtual QString Flags() = 0;
    virtual bool IsNormal() = 0;
};
