#include "platform/desktop/GuideLabelPlaces.h"

#include <algorithm>
#include <numeric>

GuideLabelPlaces::GuideLabelPlaces(double height, double top, double bottom)
    : m_height(height), m_top(top), m_bottom(bottom)
{}

// Taking the n-th label's place less n heights turns "a height apart, in order" into "in order",
// so the places nearest the lines (least squares) come from pooling neighbours that cross:
// a pooled run of labels stands as a column centred on its lines. The room's ends then bound
// the whole column, which keeps it in order and the spacing whole.
std::vector<double> GuideLabelPlaces::Of(const std::vector<double> &lines) const
{
    const std::size_t count = lines.size();
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&lines](std::size_t a, std::size_t b) { return lines[a] < lines[b]; });

    struct Pool
    {
        double sum;
        std::size_t size;
        double mean() const { return sum / double(size); }
    };
    std::vector<Pool> pools;
    for (std::size_t rank = 0; rank < count; ++rank) {
        pools.push_back({lines[order[rank]] - double(rank) * m_height, 1});
        while (pools.size() > 1 && pools[pools.size() - 2].mean() > pools.back().mean()) {
            const Pool last = pools.back();
            pools.pop_back();
            pools.back().sum += last.sum;
            pools.back().size += last.size;
        }
    }

    const double span = count > 1 ? double(count - 1) * m_height : 0;
    const double first = m_top;
    const double last = m_bottom - span;
    std::vector<double> places(count);
    std::size_t rank = 0;
    for (const Pool &pool : pools) {
        const double start =
            first <= last ? std::clamp(pool.mean(), first, last) : (first + last) / 2;
        for (std::size_t member = 0; member < pool.size; ++member, ++rank)
            places[order[rank]] = start + double(rank) * m_height;
    }
    return places;
}
