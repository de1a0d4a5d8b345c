#pragma once

#include <QString>
#include <optional>

// The three places that hold tubes, as the instrument names them in its messages.
enum class TubeArea { LoadChain, MainCarousel, Luminometer };

inline constexpr int TubeAreaCount = 3;

// "LOADCHAIN", "CAROUSEL" or "LUM".
std::optional<TubeArea> TubeAreaFromName(const QString &sName);
// 19, 60 and 24 positions.
int TubeAreaSize(TubeArea area);
