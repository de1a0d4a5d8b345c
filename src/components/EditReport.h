#pragma once

#include <QObject>

// The editor of the long patient report template (report 4): creating one opens its window on
// the template in the folder of report templates, with a preview of the report the template
// lays out. It announces FinishEditing when the operator closes it.
class EditReport : public QObject
{
    Q_OBJECT
public:
    // Brings the editor's window to the front.
    virtual void Activate() = 0;
    // Closes the window without saving.
    virtual void Close() = 0;

signals:
    void FinishEditing();
};
