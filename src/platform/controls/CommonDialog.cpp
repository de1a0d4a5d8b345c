#include "platform/controls/CommonDialog.h"

#include "platform/controls/ControlContainer.h"
#include "platform/controls/Form.h"
#include "platform/controls/VbError.h"
#include "platform/controls/WindowCaption.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>

namespace {
constexpr int HelpWindowWidth = 720;
constexpr int HelpWindowHeight = 600;
} // namespace

CommonDialog::CommonDialog(ControlContainer *container, const QString &name, qint16 index)
    : ControlBase(container->ContainerForm(), name, index)
{}

CommonDialog::~CommonDialog()
{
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

QTextBrowser *CommonDialog::helpWindow()
{
    if (!m_window) {
        m_window = new QTextBrowser;
        m_window->setWindowFlag(Qt::Window);
        m_window->setOpenExternalLinks(false);
        m_window->resize(HelpWindowWidth, HelpWindowHeight);
        connect(m_window, &QTextBrowser::sourceChanged, m_window, [browser = m_window.data()] {
            SetWindowCaption(*browser, browser->documentTitle());
        });
    }
    return m_window;
}

void CommonDialog::ShowHelp()
{
    QTextBrowser *window = helpWindow();
    const QFileInfo file(m_helpFile);
    m_shownPage = QUrl::fromLocalFile(file.absoluteFilePath());
    m_shownPage.setFragment(m_helpCommand == cdlHelpContext
                                ? QStringLiteral("topic-%1").arg(m_helpContext)
                                : QStringLiteral("contents"));

    if (m_helpFile.isEmpty() || !file.isFile() || !file.isReadable()) {
        SetWindowCaption(*window, Name());
        window->setPlainText(QStringLiteral("The help file \"%1\" cannot be found.")
                                 .arg(QDir::toNativeSeparators(m_helpFile)));
    } else {
        window->setSource(m_shownPage);
        window->scrollToAnchor(m_shownPage.fragment());
    }
    window->show();
    window->raise();
    window->activateWindow();
}
