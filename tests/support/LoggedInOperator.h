#pragma once

#include <QString>

// The operator the program that LoggedInRun starts logs in as (app/runner/LoggedInProgram.cpp):
// added by the program itself where the database has no operator yet, or by the test before.
namespace LoggedInOperator {

inline const QString UserID = QStringLiteral("NIGHTSHIFT");
inline const QString Password = QStringLiteral("stop-2-test");

} // namespace LoggedInOperator
