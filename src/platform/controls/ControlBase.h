#pragma once

#include <QObject>
#include <QString>

class Form;
class StdFont;

enum class ControlKind {
    Label,
    TextBox,
    CheckBox,
    OptionButton,
    ComboBox,
    ListBox,
    Frame,
    Image,
    Shape,
    Line,
    Timer,
    Menu,
    SSCommand,
    SSPanel,
    ImageList,
    ListView,
    KrovelCalendar,
    KrovelTime,
    CommonDialog,
    DriveListBox,
    DirListBox,
    FileListBox,
    SysInfo,
    SSTab,
};

// Everything a form holds, windowed or not (timers, image lists, menus): its name, its index
// within a control array, its form and its Tag. Form::Controls() lists them with their kind.
class ControlBase : public QObject
{
    Q_OBJECT

public:
    ~ControlBase() override;
    ControlBase(const ControlBase &) = delete;
    ControlBase &operator=(const ControlBase &) = delete;

    virtual ControlKind Kind() const = 0;
    QString Name() const { return m_name; }
    // The index within its control array; -1 for a control that is not in one.
    qint16 Index() const { return m_index; }
    Form &Parent() const { return m_form; }

    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // Image lists, shapes, lines, images, timers and menus have no font; Font() of such a
    // control raises error 438.
    virtual bool HasFont() const { return false; }
    virtual StdFont &Font();

protected:
    ControlBase(Form &form, const QString &name, qint16 index);

private:
    friend class Form;
    // Called when the form loads or unloads (timers run only while their form is loaded).
    virtual void formLoadedChanged(bool loaded) { Q_UNUSED(loaded); }

    Form &m_form;
    QString m_name;
    qint16 m_index;
    QString m_tag;
};
