/*
 * Builds a top-level help window with a browser above a close button on the right, sized from
 * twips, whose caption follows the loaded page's title; Close, Esc and Ctrl+W all close it.
 * showBeside places it beside the asking window inside the available screen area and brings it to
 * the front.
 */
#include "platform/controls/HelpWindow.h"

#include "platform/controls/Screen.h"
#include "platform/controls/Twips.h"
#include "platform/controls/WindowCaption.h"
#include "platform/controls/WindowPlacement.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr double HelpWidthTwips = 8400;
constexpr double HelpHeightTwips = 7200;

} // namespace

HelpWindow::HelpWindow()
    : m_browser(new QTextBrowser(this)), m_close(new QPushButton(QStringLiteral("Close"), this))
{
    setWindowFlag(Qt::Window);
    setFont(ScaledFont(QApplication::font()));
    // Links stay inside the browser and are not handed to an outside program.
    m_browser->setOpenExternalLinks(false);
    connect(m_browser, &QTextBrowser::sourceChanged, this,
            [this] { SetWindowCaption(*this, m_browser->documentTitle()); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addLayout(buttons);

    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    resize(TwipsToPixels(HelpWidthTwips), TwipsToPixels(HelpHeightTwips));
}

void HelpWindow::setCloseCaption(const QString &caption)
{
    m_close->setText(caption);
}

void HelpWindow::showBeside(const QWidget &asker, bool askerOnTop)
{
    // The window stays on top only when the asker does, so it cannot fall behind an asker that is
    // always on top; changing this flag hides a shown window, so show comes after it.
    setWindowFlag(Qt::WindowStaysOnTopHint, askerOnTop);
    const QRect place = PlaceBeside(Screen::AvailableArea(), asker.frameGeometry(), size());
    resize(place.size());
    move(place.topLeft());
    show();
    raise();
    activateWindow();
}
