/*
 * Turns each setter into a Move that passes the stored values ahead of the one it sets and leaves
 * the rest unset, so every change meets one size check and one moved() call.
 */
#include "platform/controls/TwipsGeometry.h"

#include "platform/controls/VbError.h"

void TwipsGeometry::setLeft(double twips)
{
    Move(twips);
}

void TwipsGeometry::setTop(double twips)
{
    Move(m_left, twips);
}

void TwipsGeometry::setWidth(double twips)
{
    Move(m_left, m_top, twips);
}

void TwipsGeometry::setHeight(double twips)
{
    Move(m_left, m_top, m_width, twips);
}

void TwipsGeometry::Move(double left, std::optional<double> top, std::optional<double> width,
                         std::optional<double> height)
{
    if ((width && *width < 0) || (height && *height < 0))
        RaiseVbError(VbError::InvalidPropertyValue, geometryOwner());
    m_left = left;
    m_top = top.value_or(m_top);
    m_width = width.value_or(m_width);
    m_height = height.value_or(m_height);
    moved();
}
