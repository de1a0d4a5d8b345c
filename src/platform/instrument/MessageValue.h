#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "components/InstrumentSystem.h"

// The value forms of instrument messages. Each gives nothing for a text that is not one, and a
// number is its digits alone: no blank, no "+", nothing after them.

// Decimal, or hexadecimal after "0x": "-12", "0xFF00".
std::optional<qint32> ParseWholeNumber(const QString &sText);
std::optional<qint16> ParseShortNumber(const QString &sText);
// "0" or "1".
std::optional<bool> ParseFlag(const QString &sText);
// A finite number with "." as the decimal point, optionally with an exponent: "37.25", "1e-05".
std::optional<double> ParseDecimal(const QString &sText);
// Numbers separated by commas, at least one: "12034.5,11987,12102.25".
std::optional<QList<double>> ParseNumberList(const QString &sText);
// Local time: "2024-03-01", "2024-03-01T14:30" or "2024-03-01T14:30:15".
std::optional<QDateTime> ParseDateTime(const QString &sText);
// Whether ParseDateTime reads the text, without building the date.
bool IsDateTime(const QString &sText);
// kit id/reagent lot/assay lot/kit lot: "4711/12/305/88".
std::optional<ReagentLotItem> ParseLot(const QString &sText);
