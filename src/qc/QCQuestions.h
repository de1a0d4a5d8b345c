/*
 * Names the fixed codes of the control entry screen. QCQuestion holds the codes of the questions
 * and notices that its dispatcher tells apart, and QCTexts holds numbers in the screen's text
 * table; QCText(QCTexts::IdentificationTab) is one such lookup. Changing a value changes which
 * question is handled or which text is shown.
 */
#pragma once

#include <QtGlobal>

// The questions and notices of the control entry screen: the code its dispatcher acts on.
namespace QCQuestion {
// At -1, None lies outside every other question code, all of which run from 0 to 12.
inline constexpr qint32 None = -1;
inline constexpr qint32 CloseWithEdits = 0;
inline constexpr qint32 Warning = 2;
inline constexpr qint32 LimitValuesMissing = 3;
inline constexpr qint32 FourLevels = 4;
inline constexpr qint32 Saved = 5;
inline constexpr qint32 DeleteAll = 6;
inline constexpr qint32 DeleteLevel = 7;
inline constexpr qint32 ExpirationNotAfterToday = 8;
inline constexpr qint32 EmptyDatabase = 9;
inline constexpr qint32 NewLot = 10;
inline constexpr qint32 RuleChange = 11;
inline constexpr qint32 LevelQCFlag = 12;
} // namespace QCQuestion

// Text numbers the screen's behaviour depends on.
namespace QCTexts {
// These numbers are not in ascending order, and the same name can appear in both namespaces with
// different values: CloseWithEdits is 0 as a question and 110 as a text. Refer to them by
// namespace and name.
inline constexpr qint32 CalculateLimits = 100;
inline constexpr qint32 PickerCancel = 102;
inline constexpr qint32 CancelAdd = 103;
inline constexpr qint32 CancelEdit = 104;
inline constexpr qint32 CloseWithEdits = 110;
inline constexpr qint32 IdentificationTab = 125;
inline constexpr qint32 NothingSaved = 138;
inline constexpr qint32 Saved = 140;
inline constexpr qint32 Delete = 177;
inline constexpr qint32 DeleteLevel = 180;
inline constexpr qint32 DeleteAll = 200;
inline constexpr qint32 EmptyDatabase = 347;
inline constexpr qint32 LimitValuesMissing = 408;
inline constexpr qint32 ExpirationNotAfterToday = 548;
inline constexpr qint32 FourLevels = 553;
inline constexpr qint32 WriteRefused = 1147;
inline constexpr qint32 NewLot = 1318;
inline constexpr qint32 Edit = 208;
inline constexpr qint32 AddControl = 40;
inline constexpr qint32 AddTest = 42;
inline constexpr qint32 AddLevel = 41;
} // namespace QCTexts
