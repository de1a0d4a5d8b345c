#pragma once

#include <QtGlobal>

// The key filter of the settings screen's text boxes, on the typed character as a byte: control
// keys (below 32), digits, "," and "." always pass; in text mode also letters and the blank.
// Pasted text is not filtered.
namespace KeyFilter {
inline constexpr qint32 TextMode = 1;
inline constexpr qint32 NumberMode = 0;

bool Allowed(qint16 nChar, qint32 nMode);
} // namespace KeyFilter
