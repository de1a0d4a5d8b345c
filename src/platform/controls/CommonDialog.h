#pragma once

#include "platform/controls/ControlBase.h"

#include <QPointer>
#include <QUrl>

class ControlContainer;
class HelpWindow;

// CommonDialog::HelpCommand
constexpr qint16 cdlHelpContext = 1;
constexpr qint16 cdlHelpContents = 3;

// The help dialog of the screens. ShowHelp opens HelpFile, an HTML file, in a help window of
// its own: with HelpCommand cdlHelpContext at the topic whose number stands in HelpContext
// (the file's anchor "topic-<number>"), with cdlHelpContents at its contents (anchor
// "contents").
// A help file that cannot be read shows a notice in the window instead. The window opens beside
// the form of the dialog and has a Close button (CloseCaption).
class CommonDialog : public ControlBase
{
    Q_OBJECT

public:
    CommonDialog(ControlContainer *container, const QString &name, qint16 index = -1);
    ~CommonDialog() override;

    ControlKind Kind() const override { return ControlKind::CommonDialog; }

    QString HelpFile() const { return m_helpFile; }
    void setHelpFile(const QString &path) { m_helpFile = path; }
    qint32 HelpContext() const { return m_helpContext; }
    void setHelpContext(qint32 context) { m_helpContext = context; }
    qint16 HelpCommand() const { return m_helpCommand; }
    // Error 380 for a command other than cdlHelpContext and cdlHelpContents.
    void setHelpCommand(qint16 command);
    void ShowHelp();
    // Whether HelpFile holds the topic with that number; false for a file it cannot read.
    bool HasTopic(qint32 context) const;
    void setCloseCaption(const QString &caption);

    // The page the help window was last asked to show (the file, with the topic's anchor);
    // empty before the first ShowHelp.
    QUrl ShownPage() const { return m_shownPage; }
    bool HelpWindowVisible() const;

private:
    HelpWindow *helpWindow();

    QPointer<HelpWindow> m_window;
    QString m_closeCaption;
    QString m_helpFile;
    qint32 m_helpContext = 0;
    qint16 m_helpCommand = cdlHelpContents;
    QUrl m_shownPage;
};
