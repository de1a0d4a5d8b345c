#include "platform/controls/SSTab.h"

#include "platform/controls/VbError.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QTabBar>

// The tab control's widget: the raised edge of the page below the tabs. The tabs and the pages
// are its children and take its whole width; every page takes its whole size, so the controls
// on a page are placed from the control's own corner, tabs included.
class SSTabPainter : public QWidget
{
public:
    explicit SSTabPainter(QWidget *parent) : QWidget(parent) {}

    QTabBar *bar = nullptr;

    void placeChildren()
    {
        bar->setGeometry(0, 0, width(), bar->sizeHint().height());
        for (QObject *child : children()) {
            auto *page = qobject_cast<QWidget *>(child);
            if (page && page != bar)
                page->setGeometry(rect());
        }
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        QPainter painter(this);
        const QColor face = palette().color(QPalette::Window);
        const QRect edge = rect().adjusted(0, bar->height() - 1, -1, -1);
        painter.setPen(face.lighter(150));
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.setPen(face.darker(150));
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        placeChildren();
    }
};

class SSTabPage final : public ControlContainer
{
public:
    SSTabPage(Form &form, QWidget *tabControl) : m_form(form), m_area(new QWidget(tabControl)) {}

    Form &ContainerForm() override { return m_form; }
    QWidget *area() const { return m_area; }

private:
    QWidget *childArea() override { return m_area; }

    Form &m_form;
    QWidget *m_area;
};

SSTab::SSTab(ControlContainer *container, const QString &name, qint16 tabs)
    : Control(container, name, -1)
{
    if (tabs < 1)
        RaiseVbError(VbError::InvalidPropertyValue, name + QStringLiteral(".Tabs"));
    auto *painter = new SSTabPainter(containerArea());
    m_bar = new QTabBar(painter);
    painter->bar = m_bar;
    m_bar->setExpanding(true);
    m_bar->setDrawBase(false);
    m_bar->setFocusPolicy(Qt::NoFocus);
    for (qint16 tab = 0; tab < tabs; ++tab) {
        m_bar->addTab(QString());
        m_pages.push_back(std::make_unique<SSTabPage>(Parent(), painter));
        m_pages.back()->area()->setVisible(tab == 0);
    }
    // The tabs stay in front of the pages, whose controls may reach up under them.
    m_bar->raise();
    // The program's own changes of the shown tab are made with the bar's signals blocked.
    connect(m_bar, &QTabBar::currentChanged, this,
            [this](int tab) { setTab(static_cast<qint16>(tab)); });
    attachWidget(painter);
}

SSTab::~SSTab() = default;

void SSTab::setTab(qint16 tab)
{
    if (tab < 0 || tab >= Tabs())
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".Tab"));
    const qint16 previous = m_tab;
    if (tab == previous)
        return;
    show(tab);
    emit Click(previous);
}

QString SSTab::TabCaption(qint16 tab) const
{
    return m_bar->tabText(checkedTab(tab));
}

void SSTab::setTabCaption(qint16 tab, const QString &caption)
{
    m_bar->setTabText(checkedTab(tab), caption);
}

bool SSTab::TabEnabled(qint16 tab) const
{
    return m_bar->isTabEnabled(checkedTab(tab));
}

void SSTab::setTabEnabled(qint16 tab, bool enabled)
{
    m_bar->setTabEnabled(checkedTab(tab), enabled);
}

ControlContainer &SSTab::TabPage(qint16 tab) const
{
    return *m_pages[std::size_t(checkedTab(tab))];
}

qint16 SSTab::checkedTab(qint16 tab) const
{
    if (tab < 0 || tab >= Tabs())
        RaiseVbError(VbError::InvalidPropertyArrayIndex, Name() + QStringLiteral("(%1)").arg(tab));
    return tab;
}

void SSTab::show(qint16 tab)
{
    m_pages[std::size_t(m_tab)]->area()->hide();
    m_tab = tab;
    m_pages[std::size_t(tab)]->area()->show();
    const QSignalBlocker blocker(m_bar);
    m_bar->setCurrentIndex(tab);
}

void SSTab::fontChanged()
{
    // The row of tabs is as high as their font needs.
    static_cast<SSTabPainter *>(widget())->placeChildren();
}

void SSTab::applyColors()
{
    Control::applyColors();
    QPalette palette = m_bar->palette();
    palette.setColor(QPalette::Button, ToQColor(BackColor()));
    palette.setColor(QPalette::Window, ToQColor(BackColor()));
    palette.setColor(QPalette::ButtonText, ToQColor(ForeColor()));
    palette.setColor(QPalette::WindowText, ToQColor(ForeColor()));
    m_bar->setPalette(palette);
}
