#include "forms/pagecontrol.h"

#include "forms/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace forms {
namespace {

constexpr int kTabSpacing = 2; // between tabs and between rows
constexpr int kPageGap = 2;    // between the last row and the pages

// A tab, as a screen reader is told of it: a page tab, selected while its
// page shows, which a press selects exactly as a click does.
class AccessibleTab : public QAccessibleWidget
{
public:
    explicit AccessibleTab(QAbstractButton *tab) : QAccessibleWidget(tab, QAccessible::PageTab) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = button()->isChecked();
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

// A tab looks like a push button with its icon beside its caption.
void makeTab(QToolButton *tab, const QString &caption, const QIcon &icon)
{
    tab->setText(caption);
    tab->setIcon(icon);
    tab->setIconSize(QSize(16, 16));
    tab->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

QAccessibleInterface *accessibleTab(const QString &, QObject *object)
{
    auto *tab = qobject_cast<QAbstractButton *>(object);
    if (!tab || !qobject_cast<PageControl *>(tab->parentWidget()))
        return nullptr;
    return new AccessibleTab(tab);
}

} // namespace

PageControl::PageControl(QWidget *parent) : QWidget(parent)
{
    static const bool accessibleTabsInstalled = (QAccessible::installFactory(accessibleTab), true);
    Q_UNUSED(accessibleTabsInstalled);
    m_group.setExclusive(true);
    // Toggled, not clicked: an accessibility client toggles a tab without a click.
    connect(&m_group, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked)
            setCurrentIndex(index);
    });

    const struct {
        QKeyCombination key;
        int step;
    } turns[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
        {Qt::CTRL | Qt::Key_PageUp, -1},
    };
    for (const auto &turn : turns) {
        auto *action = new QAction(this);
        action->setShortcut(turn.key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, step = turn.step] { turnPages(step); });
        addAction(action);
    }
}

QWidget *PageControl::addPage(const QString &objectName, const QString &caption, const QIcon &icon)
{
    // Every page keeps its full size whether shown or not: boards are laid out on it.
    auto *page = new QWidget(this);
    page->setObjectName(objectName);
    page->setBackgroundRole(QPalette::Button);
    page->setAutoFillBackground(true);

    auto *tab = new QToolButton(this);
    makeTab(tab, caption, icon);
    tab->setCheckable(true);
    // Only the current tab takes the focus: the row is one stop, and a
    // click on a tab leaves the focus where it was.
    tab->setFocusPolicy(Qt::NoFocus);
    tab->setAccessibleName(caption);
    tab->installEventFilter(this);
    // A child made after its parent is shown stays hidden unless told.
    tab->show();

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
    QAbstractButton *newTab = tab(index);
    QAbstractButton *oldTab = m_current >= 0 ? tab(m_current) : nullptr;
    QWidget *oldPage = m_current >= 0 ? m_pages[m_current] : nullptr;
    QWidget *newPage = m_pages[index];
    // The window's own focus, which it keeps while another window is active.
    QWidget *focus = window()->focusWidget();
    {
        const QSignalBlocker quiet(m_group); // no second round through idToggled
        newTab->setChecked(true);
    }
    newTab->setFocusPolicy(Qt::TabFocus);
    if (oldTab) {
        if (focus == oldTab)
            newTab->setFocus(Qt::OtherFocusReason);
        oldTab->setFocusPolicy(Qt::NoFocus);
    }
    // Show the new page before hiding the old one, so the focus can move
    // onto it: to the new page's first control, where it was on the old one.
    newPage->show();
    if (oldPage && focus && oldPage->isAncestorOf(focus)) {
        // The first of the page's controls in the window's tab order.
        for (QWidget *w = window()->nextInFocusChain(); w != window(); w = w->nextInFocusChain()) {
            if (newPage->isAncestorOf(w) && w->isVisibleTo(newPage) && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    if (oldPage)
        oldPage->hide();
    m_current = index;
    // A screen reader hears the page turned, its name and place, wherever the
    // focus went: into the page, onto its tab, or nowhere new after a click.
    if (oldPage && isVisible())
        announce(this, newTab->accessibleName() + QStringLiteral(", ") + placeText(index, count()));
    emit currentChanged(index);
}

void PageControl::turnPages(int step)
{
    if (count() > 0)
        setCurrentIndex(((m_current + step) % count() + count()) % count());
}

bool PageControl::eventFilter(QObject *watched, QEvent *event)
{
    // The arrows on the focused tab go to the neighbouring page, stopping at
    // either end; with a modifier they do nothing (the button group's own
    // arrow handling would jump about the row).
    if (event->type() == QEvent::KeyPress && watched == tab(m_current)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        int step = 0;
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Up)
            step = -1;
        else if (key->key() == Qt::Key_Right || key->key() == Qt::Key_Down)
            step = 1;
        if (step) {
            if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
                setCurrentIndex(std::clamp(m_current + step, 0, count() - 1));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PageControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPages();
}

void PageControl::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The tabs have taken the new font or style by now, and ask for new sizes.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        layoutPages();
}

template <typename Hint> int PageControl::placeTabs(int width, Hint hint, std::vector<QRect> *places) const
{
    int x = 0, y = 0, rowHeight = 0;
    for (QAbstractButton *tab : m_group.buttons()) {
        const QSize size = hint(tab);
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + kTabSpacing;
            rowHeight = 0;
        }
        if (places)
            places->push_back(QRect(QPoint(x, y), size));
        x += size.width() + kTabSpacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight;
}

bool PageControl::leavesPageRoom(const QFont &font) const
{
    // Measured on a tab of its own, so the real ones stay as they are.
    QToolButton probe;
    probe.setFont(font);
    const int tabsHeight = placeTabs(
        width(),
        [&](const QAbstractButton *tab) {
            makeTab(&probe, tab->text(), tab->icon());
            return probe.sizeHint();
        },
        nullptr);
    return width() >= m_minimumPage.width() && height() - tabsHeight - kPageGap >= m_minimumPage.height();
}

void PageControl::layoutPages()
{
    std::vector<QRect> places;
    const int tabsHeight = placeTabs(
        width(), [](const QAbstractButton *tab) { return tab->sizeHint(); }, &places);
    const QList<QAbstractButton *> tabs = m_group.buttons();
    for (qsizetype i = 0; i < tabs.size(); ++i)
        tabs[i]->setGeometry(places[std::size_t(i)]);
    const int top = tabsHeight + kPageGap;
    for (QWidget *page : m_pages)
        page->setGeometry(0, top, width(), std::max(0, height() - top));
}

} // namespace forms
