#pragma once

#include <vector>

// Where the labels beside a chart's guide lines go: each as near its line as the others let it,
// in the lines' order, no two closer than a label's height, so that every line keeps its label
// however close the lines lie. Places are centres on the page's downward axis.
class GuideLabelPlaces
{
public:
    // Labels `height` high, their centres kept between `top` and `bottom` while they fit there;
    // a column too tall for that room runs over both ends alike.
    GuideLabelPlaces(double height, double top, double bottom);

    // The place of each label in the order of `lines`, the places of the lines they name.
    std::vector<double> Of(const std::vector<double> &lines) const;

private:
    double m_height;
    double m_top;
    double m_bottom;
};
