#pragma once

#include <QLocale>
#include <QtGlobal>
#include <optional>

// The Windows locale id of a locale, as the instrument's software knows locales: en-US 1033,
// fr-FR 1036, de-DE 1031, it-IT 1040, pt-PT 2070, es-ES 1034, pl-PL 1045, tr-TR 1055, zh-CN 2052,
// ru-RU 1049; any other locale counts as 1033.
qint16 WindowsLocaleID(const QLocale &locale);

// The system locale a language index needs: 1033 for French to Polish (1..6), 1055 Turkish,
// 2052 Simplified Chinese, 1049 Russian; English and unknown indices need none.
std::optional<qint16> RequiredSystemLocale(qint32 nLanguage);
