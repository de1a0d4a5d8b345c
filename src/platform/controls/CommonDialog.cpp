/*
 * Opens an HTML help file in a help window that is made on first use, held by a guarded pointer
 * and deleted with the dialog. ShowHelp records the page it asks for in ShownPage. It then shows
 * that page at its anchor, or a notice when the file cannot be read, and places the window beside
 * the dialog's form. The close caption is remembered, so a window made later still gets it.
 */
#include "platform/controls/CommonDialog.h"

#include "platform/controls/ControlContainer.h"
#include "platform/controls/ControlWidgets.h"
#include "platform/controls/Form.h"
#include "platform/controls/HelpWindow.h"
#include "platform/controls/VbError.h"
#include "platform/controls/WindowCaption.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>

CommonDialog::CommonDialog(ControlContainer *container, const QString &name, qint16 index)
    : ControlBase(container->ContainerForm(), name, index)
{}

CommonDialog::~CommonDialog()
{
    // The guarded pointer is null when the window is already gone, and deleting null does nothing.
    delete m_window.data();
}

void CommonDialog::setHelpCommand(qint16 command)
{
    if (command != cdlHelpContext && command != cdlHelpContents)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".HelpCommand"));
    m_helpCommand = command;
}

bool CommonDialog::HelpWindowVisible() const
{
    return m_window && m_window->isVisible();
}

void CommonDialog::setCloseCaption(const QString &caption)
{
    m_closeCaption = caption;
    if (m_window)
        m_window->setCloseCaption(caption);
}

bool CommonDialog::HasTopic(qint32 context) const
{
    QFile file(m_helpFile);
    if (m_helpFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // Reads the whole file on each call; context 12 is found by the text id="topic-12" anywhere in
    // it.
    return QString::fromUtf8(file.readAll())
        .contains(QStringLiteral("id=\"topic-%1\"").arg(context));
}

HelpWindow *CommonDialog::helpWindow()
{
    if (!m_window) {
        m_window = new HelpWindow;
        if (!m_closeCaption.isEmpty())
            m_window->setCloseCaption(m_closeCaption);
    }
    return m_window;
}

void CommonDialog::ShowHelp()
{
    HelpWindow *window = helpWindow();
    QTextBrowser *page = window->browser();
    const QFileInfo file(m_helpFile);
    // ShownPage is set before the file is checked, so it names the page asked for even when only
    // the notice shows.
    m_shownPage = QUrl::fromLocalFile(file.absoluteFilePath());
    m_shownPage.setFragment(m_helpCommand == cdlHelpContext
                                ? QStringLiteral("topic-%1").arg(m_helpContext)
                                : QStringLiteral("contents"));

    if (m_helpFile.isEmpty() || !file.isFile() || !file.isReadable()) {
        SetWindowCaption(*window, Name());
        page->setPlainText(QStringLiteral("The help file \"%1\" cannot be found.")
                               .arg(QDir::toNativeSeparators(m_helpFile)));
    } else {
        page->setSource(m_shownPage);
        page->scrollToAnchor(m_shownPage.fragment());
    }
    window->showBeside(*WindowOf(Parent()), Parent().AlwaysOnTop());
    // Help read while a question waits must not cover it.
    KeepAnswersInFront();
}
