#pragma once

#include "rules/ResultText.h"

#include <QString>

class SqlQuery;

// What a statement over Results selects and joins to make a result's text: ResultTextSelect()
// gives ResultTextColumnCount columns, ResultTextJoins() the joins they need, with :mainRange
// to be bound to the main range's number.
QString ResultTextSelect();
QString ResultTextJoins();
inline constexpr int ResultTextColumnCount = 14;
ResultTextSource ReadResultTextSource(const SqlQuery &row, int first);
