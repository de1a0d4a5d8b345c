/*
 * Gives field-by-field views of the current row of each LIS screen table. Each record holds a
 * shared pointer to the wrapper's recordsets, so the wrapper's MoveFirst, MoveNext and Find decide
 * what a record shows. The named records differ only in the recordsets member, which a
 * pointer-to-member template argument picks. The results record reads numbers from the current
 * row, and reads texts from the block only when they are asked for.
 */
#pragma once

#include "components/ConfigData.h"
#include "components/LISScreenData.h"
#include "platform/store/lis/LISScreenRows.h"

#include <memory>

// The records of the LIS screen: each reads the current row of its table among the recordsets
// it is attached to, and raises once closed or before it is attached.
class LISScreenRecordBase
{
public:
    // Raises for recordsets that are not the wrapper's class. A later attach replaces the earlier
    // one.
    void attachTo(const std::shared_ptr<LISScreenRecordsets> &objRecordsets);
    void close() { m_recordsets.reset(); }

protected:
    LISScreenRecordsetsClass &recordsets() const;

private:
    // Keeps the recordsets alive for as long as the record is attached.
    std::shared_ptr<LISScreenRecordsetsClass> m_recordsets;
};

class LISScreenResultClass final : public LISScreenResult, private LISScreenRecordBase
{
public:
    void Attach(const std::shared_ptr<LISScreenRecordsets> &objRecordsets) override
    {
        attachTo(objRecordsets);
    }
    void Close() override { close(); }
    qint32 ResultType() const override { return row().type; }
    qint32 ResultID() const override { return row().key; }
    qint16 SampleCupNum() const override { return row().cup; }
    QString AccessionNum() const override { return texts().accession; }
    qint32 Dilution() const override { return row().dilution; }
    qint32 TestID() const override { return row().testId; }
    qint32 SamplesID() const override { return row().samplesId; }
    QString Result() const override { return texts().text; }
    qint32 Status() const override { return row().status; }
    QString Flags() const override { return texts().flags; }
    qint16 SentStatus() const override { return row().sentStatus; }
    QDateTime OrderRecd() const override { return texts().orderRecd; }
    bool Tagged() const override { return row().tagged; }
    // Changes only the in-memory row. The wrapper's Update of the results table writes it to the
    // store.
    void SetTagged(bool bTagged) override { row().tagged = bTagged; }

private:
    // recordsets() returns a non-const reference, which lets a const accessor hand out a mutable
    // row.
    LISResultRow &row() const { return recordsets().results.current(); }
    // Read from the store when first asked for.
    const LISResultTexts &texts() const
    {
        LISResultRows &results = recordsets().results;
        // The block caches texts by key. Without an earlier ReadTexts, the first ask for each
        // result runs a single-row query.
        return results.block()->textsOf(results.currentRow());
    }
};

class LISScreenLISTestClass final : public LISScreenLISTest, private LISScreenRecordBase
{
public:
    void Attach(const std::shared_ptr<LISScreenRecordsets> &objRecordsets) override
    {
        attachTo(objRecordsets);
    }
    void Close() override { close(); }
    QString AccessionNum() const override { return row().accession; }
    QString Name() const override { return row().name; }
    QString TestName() const override { return row().testName; }

private:
    // The order row currently selected in the wrapper's order list.
    LISOrderRow &row() const { return recordsets().orders.current(); }
};

// A record that reads the name of the current row of one keyed table.
template <typename Interface, LISNamedRows LISScreenRecordsetsClass::*Table>
class LISScreenNamedRecord : public Interface, private LISScreenRecordBase
{
public:
    void Attach(const std::shared_ptr<LISScreenRecordsets> &objRecordsets) override
    {
        attachTo(objRecordsets);
    }
    void Close() override { close(); }

protected:
    // Table picks the member, for example tests for LISScreenTestClass.
    QString name() const { return (recordsets().*Table).current().name; }
};

class LISScreenTestClass final
    : public LISScreenNamedRecord<LISScreenTest, &LISScreenRecordsetsClass::tests>
{
public:
    QString TestName() const override { return name(); }
};

class LISScreenPatientSampleClass final
    : public LISScreenNamedRecord<LISScreenPatientSample, &LISScreenRecordsetsClass::patients>
{
public:
    QString PatientName() const override { return name(); }
};

class LISScreenControlSampleClass final
    : public LISScreenNamedRecord<LISScreenControlSample, &LISScreenRecordsetsClass::controls>
{
public:
    QString ControlName() const override { return name(); }
};

// The display settings of the LIS list, read from the configuration record the wrapper opened.
class LISScreenSettingsClass final : public LISScreenSettings
{
public:
    // Raises unless the wrapper has opened its settings table.
    void Attach(const std::shared_ptr<LISScreenRecordsets> &objRecordsets) override;
    void Close() override;
    bool DisplayPatients() const override { return lis().DisplayPatients(); }
    bool DisplayControls() const override { return lis().DisplayControls(); }
    // The adjustor and verifier flags come from the general settings, the others from the LIS
    // settings.
    bool DisplayAdjustorResults() const override { return general().DisplayAdjustorResults(); }
    bool DisplayVerifierResults() const override { return general().DisplayVerifierResults(); }
    bool HideSent() const override { return lis().HideSent(); }
    // Changes the LIS settings view attached to the wrapper's config recordsets. The wrapper's
    // Update of the settings table calls the config wrapper's Update.
    void SetHideSent(bool bHideSent) override { lis().SetHideSent(bHideSent); }

private:
    ConfigLISSettings &lis() const;
    ConfigSettings &general() const;

    std::shared_ptr<ConfigLISSettings> m_lis;
    std::shared_ptr<ConfigSettings> m_general;
};
