#pragma once

#include <QString>
#include <QtGlobal>

// The numbers of the errors the form and control layer raises, as the screens expect them.
namespace VbError {
constexpr qint32 InvalidProcedureCall = 5;
constexpr qint32 Overflow = 6;
constexpr qint32 FileNotFound = 53;
constexpr qint32 DeviceUnavailable = 68;
constexpr qint32 PathNotFound = 76;
constexpr qint32 ObjectNotSet = 91;
constexpr qint32 ControlArrayElementMissing = 340;
constexpr qint32 InvalidPropertyValue = 380;
constexpr qint32 InvalidPropertyArrayIndex = 381;
constexpr qint32 TextReadOnly = 383;
constexpr qint32 FormAlreadyShown = 400;
constexpr qint32 NoSuchProperty = 438;
constexpr qint32 InvalidPicture = 481;
constexpr qint32 IndexOutOfBounds = 35600;
constexpr qint32 ElementNotFound = 35601;
constexpr qint32 KeyNotUnique = 35602;
} // namespace VbError

// Raises a ComError with the number, the source "TESSARYN" and the usual description of the
// number, followed by `detail` when given.
[[noreturn]] void RaiseVbError(qint32 number, const QString &detail = QString());
