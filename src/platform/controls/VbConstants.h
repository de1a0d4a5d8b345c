/*
 * Gives the numeric values the screens compare and assign by name; each group belongs to one
 * property, argument or event, and a value means something only within its group, as the two
 * Transparent constants show.
 */
#pragma once

#include <QtGlobal>

// The constant names the screens use with the form and control layer.

// Form::Show
constexpr qint16 vbModeless = 0;
constexpr qint16 vbModal = 1;

// Form::BorderStyle
constexpr qint16 vbBSNone = 0;
constexpr qint16 vbFixedSingle = 1;
constexpr qint16 vbSizable = 2;
constexpr qint16 vbFixedDialog = 3;

// Form::StartUpPosition
constexpr qint16 vbStartUpManual = 0;
// No constant in this group takes 1.
constexpr qint16 vbStartUpScreen = 2;

// UnloadMode of Form_QueryUnload
constexpr qint16 vbFormControlMenu = 0;
constexpr qint16 vbFormCode = 1;

// MousePointer
constexpr qint16 vbDefault = 0;
constexpr qint16 vbArrow = 1;
constexpr qint16 vbHourglass = 11;

// Mouse buttons and shift state of the mouse and key events
constexpr qint16 vbLeftButton = 1;
constexpr qint16 vbRightButton = 2;
constexpr qint16 vbMiddleButton = 4;
// Like the buttons above, the masks are distinct powers of two, so several held at once add up:
// Shift with Ctrl is 1 | 2 = 3, and 3 & vbCtrlMask is non-zero.
constexpr qint16 vbShiftMask = 1;
constexpr qint16 vbCtrlMask = 2;
constexpr qint16 vbAltMask = 4;

// Alignment of labels, text boxes and check boxes
constexpr qint16 vbLeftJustify = 0;
constexpr qint16 vbRightJustify = 1;
// Same numbering as the list view's column alignment below, with centre at 2 in both.
constexpr qint16 vbCenter = 2;

// CheckBox::Value
constexpr qint16 vbUnchecked = 0;
constexpr qint16 vbChecked = 1;
constexpr qint16 vbGrayed = 2;

// ComboBox::Style
constexpr qint16 vbComboDropdown = 0;
// Style skips 1 here as well.
constexpr qint16 vbComboDropdownList = 2;

// Label::BackStyle, Shape::BackStyle
constexpr qint16 vbTransparent = 0;
constexpr qint16 vbOpaque = 1;

// Shape::ShapeType
constexpr qint16 vbShapeRectangle = 0;
// Each odd value is the equal-sided form of the shape just before it.
constexpr qint16 vbShapeSquare = 1;
constexpr qint16 vbShapeOval = 2;
constexpr qint16 vbShapeCircle = 3;
constexpr qint16 vbShapeRoundedRectangle = 4;
constexpr qint16 vbShapeRoundedSquare = 5;

// Shape::FillStyle
constexpr qint16 vbFSSolid = 0;
// Transparent is 1 for FillStyle but 0 for BackStyle above: the property decides which value
// applies.
constexpr qint16 vbFSTransparent = 1;
constexpr qint16 vbHorizontalLine = 2;
constexpr qint16 vbVerticalLine = 3;
constexpr qint16 vbUpwardDiagonal = 4;
constexpr qint16 vbDownwardDiagonal = 5;
constexpr qint16 vbCross = 6;
constexpr qint16 vbDiagonalCross = 7;

// SSPanel::BevelOuter and BevelInner
constexpr qint16 ssNoBevel = 0;
constexpr qint16 ssInsetBevel = 1;
constexpr qint16 ssRaisedBevel = 2;

// SSPanel::Alignment
constexpr qint16 ssLeftTop = 0;
// The nine values run in groups of three by horizontal side (left, right, centre), each going top,
// middle, bottom: ssRightMiddle is 3 + 1 = 4.
constexpr qint16 ssLeftMiddle = 1;
constexpr qint16 ssLeftBottom = 2;
constexpr qint16 ssRightTop = 3;
constexpr qint16 ssRightMiddle = 4;
constexpr qint16 ssRightBottom = 5;
constexpr qint16 ssCenterTop = 6;
constexpr qint16 ssCenterMiddle = 7;
constexpr qint16 ssCenterBottom = 8;

// SSPanel::FloodType
constexpr qint16 ssFloodNone = 0;
constexpr qint16 ssFloodLeftToRight = 1;
constexpr qint16 ssFloodRightToLeft = 2;
constexpr qint16 ssFloodTopToBottom = 3;
constexpr qint16 ssFloodBottomToTop = 4;

// ListView sorting and column alignment
constexpr qint16 lvwAscending = 0;
constexpr qint16 lvwDescending = 1;
constexpr qint16 lvwColumnLeft = 0;
constexpr qint16 lvwColumnRight = 1;
constexpr qint16 lvwColumnCenter = 2;

// Key codes of KeyDown and KeyUp
constexpr qint16 vbKeyBack = 8;
constexpr qint16 vbKeyTab = 9;
constexpr qint16 vbKeyReturn = 13;
constexpr qint16 vbKeyShift = 16;
constexpr qint16 vbKeyControl = 17;
constexpr qint16 vbKeyMenu = 18;
constexpr qint16 vbKeyEscape = 27;
constexpr qint16 vbKeySpace = 32;
constexpr qint16 vbKeyPageUp = 33;
constexpr qint16 vbKeyPageDown = 34;
constexpr qint16 vbKeyEnd = 35;
constexpr qint16 vbKeyHome = 36;
constexpr qint16 vbKeyLeft = 37;
constexpr qint16 vbKeyUp = 38;
constexpr qint16 vbKeyRight = 39;
constexpr qint16 vbKeyDown = 40;
constexpr qint16 vbKeyInsert = 45;
constexpr qint16 vbKeyDelete = 46;
// The function keys shown run on from 112 without gaps: F5 is 112 + 4 and F12 is 112 + 11.
constexpr qint16 vbKeyF1 = 112;
constexpr qint16 vbKeyF5 = 116;
constexpr qint16 vbKeyF10 = 121;
constexpr qint16 vbKeyF12 = 123;
