#include "pagecontrol.h"

#include <QResizeEvent>
#include <QToolButton>

namespace forms {
namespace {

constexpr int kTabSpacing = 2; // between tabs and between rows
constexpr int kPageGap = 2;    // between the last row and the pages

} // namespace

PageControl::PageControl(QWidget *parent) : QWidget(parent)
{
    m_group.setExclusive(true);
    connect(&m_group, &QButtonGroup::idClicked, this, &PageControl::setCurrentIndex);
}

QWidget *PageControl::addPage(const QString &objectName, const QString &caption, const QIcon &icon)
{
    // Every page keeps its full size whether shown or not: boards are laid out on it.
    auto *page = new QWidget(this);
    page->setObjectName(objectName);
    page->setBackgroundRole(QPalette::Button);
    page->setAutoFillBackground(true);

    auto *tab = new QToolButton(this);
    tab->setText(caption);
    tab->setIcon(icon);
    tab->setIconSize(QSize(16, 16));
    tab->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tab->setCheckable(true);
    // The page's own controls take the keyboard; the tabs are for the mouse.
    tab->setFocusPolicy(Qt::NoFocus);
    tab->setAccessibleName(caption);

    const int index = count();
    m_group.addButton(tab, index);
    m_pages.push_back(page);
    layoutPages();
    if (index == 0)
        setCurrentIndex(0);
    else
        page->hide();
    return page;
}

QAbstractButton *PageControl::tab(int index) const
{
    return m_group.button(index);
}

int PageControl::currentIndex() const
{
    return m_current;
}

void PageControl::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_group.button(index)->setChecked(true);
    // Show the new page before hiding the old one, so the focus can move onto it.
    m_pages[index]->show();
    if (m_current >= 0)
        m_pages[m_current]->hide();
    m_current = index;
    emit currentChanged(index);
}

QSize PageControl::sizeHint() const
{
    return {745, 617};
}

void PageControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPages();
}

int PageControl::layoutTabs(int width, bool apply)
{
    int x = 0, y = 0, rowHeight = 0;
    for (QAbstractButton *tab : m_group.buttons()) {
        const QSize hint = tab->sizeHint();
        if (x > 0 && x + hint.width() > width) {
            x = 0;
            y += rowHeight + kTabSpacing;
            rowHeight = 0;
        }
        if (apply)
            tab->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + kTabSpacing;
        rowHeight = std::max(rowHeight, hint.height());
    }
    return y + rowHeight;
}

void PageControl::layoutPages()
{
    const int tabsHeight = layoutTabs(width(), true);
    const int top = tabsHeight + kPageGap;
    for (QWidget *page : m_pages)
        page->setGeometry(0, top, width(), std::max(0, height() - top));
}

} // namespace forms
