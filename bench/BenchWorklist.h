/*
 * Each index adds one worklist entry per kind in a fixed order: patient, control, adjustor,
 * verifier. Every entry first gets a Worklist row, plus test rows if it is started. The ID
 * returned for that row then keys the row of its own kind. Control and adjustor rows point at the
 * lowest Controls or Adjustors ID already stored, so those tables are expected to be filled
 * beforehand.
 */
#pragma once

// The worklist the worklist benchmarks run on, written in one transaction straight into the
// tables: `entriesPerKind` entries of each kind on cups 1 to `usedCups`, patients spread over
// ten last names, and every `startedEvery`-th entry of each kind started with three tests (0:
// none started).

#include "components/WorklistData.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/Transaction.h"

#include <iterator>

namespace BenchWorklist {

// Picked as index % 10: index 23 gives "Davis".
inline const char *const LastNames[] = {"Adams",  "Baker",  "Clark",  "Davis", "Evans",
                                        "Fisher", "Garcia", "Harris", "Jones", "Smith"};

// usedCups must be at least 1, since the cup is index % usedCups + 1. With 5 cups, index 7 goes on
// cup 3.
inline void Fill(const Database &database, int entriesPerKind, int usedCups, int startedEvery = 0)
{
    // Every insert belongs to this one transaction and is kept only once commit runs at the end.
    Transaction transaction(database);
    SqlQuery entry(database, QStringLiteral("INSERT INTO Worklist (Worklist_Kind,"
                                            " Worklist_SampleCupNum, Worklist_SampleStatus,"
                                            " Worklist_TimeCreated) VALUES (:kind, :cup, :status,"
                                            " :time) RETURNING Worklist_ID"));
    SqlQuery test(database, QStringLiteral("INSERT INTO WorklistTests (WorklistTests_WorklistID,"
                                           " WorklistTests_TestCode, WorklistTests_KitLot,"
                                           " WorklistTests_Status) VALUES (:id, :code, '241',"
                                           " '1')"));
    // Inserts one Worklist row and returns its ID. With startedEvery 4, indices 0, 4 and 8 are
    // started, so index 0 is started whenever startedEvery is above 0. The minute repeats every
    // hour: index 75 is stored at 08:15.
    const auto insertEntry = [&](qint32 kind, int index) {
        const bool started = startedEvery > 0 && index % startedEvery == 0;
        entry.bind(QStringLiteral(":kind"), kind)
            .bind(QStringLiteral(":cup"), index % usedCups + 1)
            .bind(QStringLiteral(":status"), started ? 1 : 0)
            .bind(
                QStringLiteral(":time"),
                QStringLiteral("2024-05-02T08:%1:00.000Z").arg(index % 60, 2, 10, QLatin1Char('0')))
            .exec();
        // Reads the ID from the RETURNING row, then finishes the statement before the next entry
        // binds it again.
        entry.next();
        const qint32 id = entry.value<qint32>(0);
        entry.finish();
        // Only a started entry gets these three test rows, all with kit lot '241' and status '1'.
        for (const char *code : {"TSH", "FT4", "FT3"}) {
            if (started)
                test.bind(QStringLiteral(":id"), id)
                    .bind(QStringLiteral(":code"), QLatin1String(code))
                    .exec();
        }
        return id;
    };
    SqlQuery patient(database, QStringLiteral("INSERT INTO PatWL (PatWL_WorklistID, PatWL_AccNum,"
                                              " PatWL_LastName, PatWL_FirstName, PatWL_Sex,"
                                              " PatWL_Birthdate) VALUES (:id, :acc, :last,"
                                              " 'Pat', 1, '1970-01-01')"));
    // Every control entry names the same control, the one with the lowest ID.
    SqlQuery control(database, QStringLiteral("INSERT INTO CtlWL (CtlWL_WorklistID,"
                                              " CtlWL_ControlsID, CtlWL_ControlLevel)"
                                              " SELECT :id, MIN(Controls_ID), 1 FROM Controls"));
    SqlQuery adjustor(database, QStringLiteral("INSERT INTO AdjWL (AdjWL_WorklistID,"
                                               " AdjWL_AdjustorsID)"
                                               " SELECT :id, MIN(Adjustors_ID) FROM Adjustors"));
    SqlQuery verifier(database, QStringLiteral("INSERT INTO VerWL (VerWL_WorklistID, VerWL_AccNum,"
                                               " VerWL_VerifierLotNum, VerWL_VerifierLevel,"
                                               " VerWL_VerifierLowRange, VerWL_VerifierHighRange)"
                                               " VALUES (:id, :acc, 'L1', 65, 1.5, 9.5)"));
    // Adds four entries per index, 4 × entriesPerKind in all. The patient and verifier of one
    // index share an accession: index 12 gives A000012.
    for (int index = 0; index < entriesPerKind; ++index) {
        const QString accession = QStringLiteral("A%1").arg(index, 6, 10, QLatin1Char('0'));
        patient.bind(QStringLiteral(":id"), insertEntry(WorklistKind::Patient, index))
            .bind(QStringLiteral(":acc"), accession)
            .bind(QStringLiteral(":last"),
                  QString::fromLatin1(LastNames[index % std::size(LastNames)]))
            .exec();
        control.bind(QStringLiteral(":id"), insertEntry(WorklistKind::Control, index)).exec();
        adjustor.bind(QStringLiteral(":id"), insertEntry(WorklistKind::Adjustor, index)).exec();
        verifier.bind(QStringLiteral(":id"), insertEntry(WorklistKind::Verifier, index))
            .bind(QStringLiteral(":acc"), accession)
            .exec();
    }
    transaction.commit();
}

} // namespace BenchWorklist
