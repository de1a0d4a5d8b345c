/*
 * Maps tube areas to the names the instrument uses and to their position counts, through one
 * table.
 */
#include "platform/instrument/TubeArea.h"

namespace {

struct AreaInfo
{
    TubeArea area;
    const char *name;
    int size;
};

constexpr AreaInfo Areas[TubeAreaCount] = {
    {TubeArea::LoadChain, "LOADCHAIN", 19},
    {TubeArea::MainCarousel, "CAROUSEL", 60},
    {TubeArea::Luminometer, "LUM", 24},
};

} // namespace

std::optional<TubeArea> TubeAreaFromName(const QString &sName)
{
    for (const AreaInfo &info : Areas) {
        if (sName == QLatin1String(info.name))
            return info.area;
    }
    return std::nullopt;
}

int TubeAreaSize(TubeArea area)
{
    // The table is indexed by the enum value, so its rows must stay in enum order; Luminometer, 2,
    // gives 24.
    return Areas[static_cast<int>(area)].size;
}
