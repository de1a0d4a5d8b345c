#pragma once

#include <QtGlobal>

class QColor;

// A colour as the screens store it: 0x00BBGGRR (0x0000FF is red, 0xFF0000 blue), or a system
// colour 0x800000nn that follows the desktop palette.
using OleColor = quint32;

constexpr OleColor vbBlack = 0x000000;
constexpr OleColor vbWhite = 0xFFFFFF;
constexpr OleColor vbRed = 0x0000FF;
constexpr OleColor vbGreen = 0x00FF00;
constexpr OleColor vbBlue = 0xFF0000;
constexpr OleColor vbYellow = 0x00FFFF;

constexpr OleColor vbScrollBars = 0x80000000;
constexpr OleColor vbDesktop = 0x80000001;
constexpr OleColor vbActiveTitleBar = 0x80000002;
constexpr OleColor vbWindowBackground = 0x80000005;
constexpr OleColor vbWindowFrame = 0x80000006;
constexpr OleColor vbWindowText = 0x80000008;
constexpr OleColor vbHighlight = 0x8000000D;
constexpr OleColor vbHighlightText = 0x8000000E;
constexpr OleColor vbButtonFace = 0x8000000F;
constexpr OleColor vbButtonShadow = 0x80000010;
constexpr OleColor vbGrayText = 0x80000011;
constexpr OleColor vbButtonText = 0x80000012;
constexpr OleColor vb3DHighlight = 0x80000014;
constexpr OleColor vbInfoText = 0x80000017;
constexpr OleColor vbInfoBackground = 0x80000018;

constexpr OleColor RGB(int red, int green, int blue)
{
    return static_cast<OleColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

constexpr bool IsSystemColor(OleColor color)
{
    return (color & 0xFF000000u) == 0x80000000u;
}

// System colours resolve through the application palette at the moment of the call, except
// vbGrayText: greyed text that stays readable on white and on the button face.
QColor ToQColor(OleColor color);
OleColor FromQColor(const QColor &color);
