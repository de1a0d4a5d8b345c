#pragma once

class Control;
class Form;
class Menu;
class QAction;
class QWidget;

// The Qt objects behind forms and controls, for the layer's own tests and test helpers that
// drive them as an operator would. Screens never use these.
QWidget *WidgetOf(const Control &control);
QWidget *WindowOf(const Form &form);
QAction *ActionOf(const Menu &menu);
