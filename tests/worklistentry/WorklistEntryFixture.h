#pragma once

#include "components/EventChannel.h"
#include "components/WorklistData.h"
#include "support/DialogDriver.h"
#include "support/ScreenOperator.h"
#include "support/StoreFixture.h"
#include "worklist/frmWorklistEntry.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

class frmMessage;
class frmSearch;

// A fresh database with the seeded catalogue, the real store, services and core components,
// and the worklist entry screen shown and active. Tests work the screen through its controls
// as an operator would: key presses into boxes (so the key filters run), focus moves (so the
// leave checks run), clicks on buttons and answers to the message boxes. A test fails when an
// error was reported that it did not expect.
class WorklistEntryFixture : public StoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Settings of the configuration record, set before the screen loads.
    void SetAutoIncrement(bool bOn);
    void SetSkipOptions(bool bSkipName, bool bSkipDemographics);
    void SetFormats(qint32 lDateFormat, qint32 lNumberFormat);
    void SetLISMode(qint16 nLISMode);

    frmWorklistEntry &OpenScreen();
    void CloseScreen();
    frmWorklistEntry &Screen() const { return *m_screen; }

    // The operator's hands.
    void ChooseKind(qint32 lKind);
    void TypeInto(TextBox &box, const QString &sText);
    // Empties the box as an operator does (select all, Backspace).
    void ClearBox(TextBox &box);
    // Moves the focus to the box, running the leave check of the box left.
    void FocusOn(Control &control);
    void Press(SSCommand &button);
    void Tick(CheckBox &box);
    // Opens the list (refilling it) and chooses the item with that text; false without one.
    bool Choose(ComboBox &list, const QString &sItem);

    // Typing a valid new entry of the kind on the cup (the kind's panel is shown).
    void EnterPatient(const QString &sCup, const QString &sAccession,
                      const QString &sLast = QString(), const QString &sFirst = QString());
    void EnterControl(const QString &sCup, const QString &sName, const QString &sLot,
                      const QString &sLevel);
    void EnterAdjustor(const QString &sCup, const QString &sTest, const QString &sKitLot,
                       const QString &sLevelText);
    void EnterVerifier(const QString &sCup, const QString &sAccession, const QString &sLot,
                       const QString &sLevel, const QString &sLow, const QString &sHigh);

    // What the kind's panel shows, and what the store holds for an entry, as "a|b|c" texts
    // with the same fields: patient cup, dilution, accession, last, first, ID, sex, birth date,
    // physician, comments; control cup, dilution, name, lot, level; adjustor cup, test, kit
    // lot, adjustor lot, level; verifier cup, dilution, accession, lot, level, low, high.
    QString PanelText(qint32 lKind) const;
    QString StoredText(qint32 lKind, qint32 lKey) const;

    // The message box and the search dialog on view now, and the answers to them.
    static frmMessage *OpenMessage() { return OpenMessageBox(); }
    static QString OpenMessageText() { return OpenMessageBoxText(); }
    static void Answer(qint32 nAnswer) { AnswerMessageBox(nAnswer); }
    static frmSearch *OpenSearch() { return OpenSearchDialog(); }
    static void AnswerSearch(const QStringList &fields) { AnswerSearchDialog(fields); }
    static void CancelSearch() { CancelSearchDialog(); }

    // The duplicate-cup and found-records lists: their rows' texts, and the operator's choice.
    QStringList DupRows() const;
    void ChooseDupRow(qint32 nRow);
    QStringList FoundRows() const;
    void ChooseFoundRow(qint32 nRow);

    // Entries written on the side, as another screen would (key of the new entry).
    qint32 StorePatient(qint16 nCup, const QString &sAccession, const QString &sLast = {},
                        const QString &sFirst = {});
    qint32 StoreControl(qint16 nCup, const QString &sName, const QString &sLot, quint8 nLevel);
    qint32 StoreAdjustor(qint16 nCup, const QString &sTest, qint32 lKitLot, qint32 lLevelCode);
    qint32 StoreVerifier(qint16 nCup, const QString &sAccession, const QString &sLot,
                         quint8 nLevel);

    // The entry leaves the worklist on the side, as when the instrument has finished it.
    void TakeOffWorklist(qint32 lKind, qint32 lKey);

    // What the store holds, read on the side.
    std::shared_ptr<CollabFactory> Records() const { return m_records; }
    qint64 EntryCount(qint32 lKind) const;
    void SetSampleStatus(qint32 lKey, qint32 lStatus);
    void SetCreated(qint32 lKey, const QString &sIsoTime);
    qint32 LastKey(qint32 lKind) const;
    static QString Text(qint32 lNumber);

    QList<ReportedError> TakeErrors();
    bool m_bErrorsExpected = false;

private:
    QPointer<frmWorklistEntry> m_screen;
    std::shared_ptr<CollabFactory> m_records;
    SessionErrorChannel m_errors;
};
