#pragma once

#include <QString>
#include <optional>

// The place and size in twips that forms and controls share, with the setters and Move of both:
// Move sets the left and each of top, width and height that is given, keeping the others; a
// negative width or height raises error 380 (invalid property value) naming the owner and
// changes nothing. The owner then takes the new values to the screen.
class TwipsGeometry
{
public:
    double Left() const { return m_left; }
    void setLeft(double twips);
    double Top() const { return m_top; }
    void setTop(double twips);
    double Width() const
    {
        settleSize();
        return m_width;
    }
    void setWidth(double twips);
    double Height() const
    {
        settleSize();
        return m_height;
    }
    void setHeight(double twips);
    void Move(double left, std::optional<double> top = std::nullopt,
              std::optional<double> width = std::nullopt,
              std::optional<double> height = std::nullopt);

protected:
    TwipsGeometry(double width, double height) : m_width(width), m_height(height) {}
    virtual ~TwipsGeometry() = default;

    // The name the error of a negative size gives.
    virtual QString geometryOwner() const = 0;
    // Runs after each Move and setter, the new values stored.
    virtual void moved() = 0;
    // Brings a size that is worked out only when it is needed up to date (see Label).
    virtual void settleSize() const {}

    double m_left = 0;
    double m_top = 0;
    double m_width;
    double m_height;
};
