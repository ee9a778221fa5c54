#include "forms/finddialog.h"

#include "forms/announcer.h"
#include "forms/form.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace forms {

namespace {

constexpr QSize kSize{480, 320};
// How long the list stands unchanged before a screen reader is told what it
// holds: a word typed at speed is one count, not one a letter.
constexpr int kSettleMs = 400;

bool isEnter(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !(key->modifiers() & ~Qt::KeypadModifier);
}

bool movesInList(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// What a screen reader hears of a search, once the list holds its rows.
QString foundText(int count)
{
    return count ? QStringLiteral("Найдено: %1").arg(count) : QStringLiteral("Ничего не найдено");
}

QString rowText(const QTreeWidgetItem *item)
{
    QStringList columns;
    for (int c = 0; c < item->columnCount(); ++c)
        columns << item->text(c);
    return columns.join(QLatin1Char(' '));
}

// The list as a screen reader should see it: Qt's tree view tells the
// reader its current row has the focus whenever that row changes, even
// while the keyboard is in the line above, so that two things would claim
// the focus at once. It does so only while it has the focus itself.
class FoundList final : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        if (hasFocus())
            QTreeWidget::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous); // all but the focus event
    }
};

} // namespace

FindDialog::FindDialog(const QString &title, const QString &prompt, Finder finder, QWidget *owner)
    : QDialog(owner), m_finder(std::move(finder)), m_prompt(new QLabel(prompt, this)),
      m_line(new QLineEdit(this)), m_list(new FoundList(this)), m_refill(new QTimer(this)),
      m_settled(new QTimer(this))
{
    frameDialog(*this, QStringLiteral("FindDialog"), title);
    setFixedSize(kSize);

    m_prompt->setBuddy(m_line);
    m_line->setObjectName(QStringLiteral("FindLine"));
    m_list->setObjectName(QStringLiteral("FindList"));
    m_list->setAccessibleName(title);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(m_prompt);
    layout->addWidget(m_line);
    layout->addSpacing(4);
    layout->addWidget(m_list, 1);

    m_line->installEventFilter(this);
    m_list->installEventFilter(this);
    // A zero timer fires once the keys already queued have been handled, so
    // a burst of them, or a held Backspace, costs one search, not one each.
    m_refill->setSingleShot(true);
    m_refill->setInterval(0);
    connect(m_refill, &QTimer::timeout, this, [this] {
        refill();
        m_settled->start();
    });
    m_settled->setSingleShot(true);
    m_settled->setInterval(kSettleMs);
    connect(m_settled, &QTimer::timeout, this, [this] {
        if (!m_line->text().isEmpty())
            announce(this, foundText(m_list->topLevelItemCount()));
    });
    connect(m_line, &QLineEdit::textChanged, this, [this] {
        if (!m_refill->isActive())
            m_refill->start();
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &FindDialog::chooseCurrent);
    m_line->setFocus();
}

std::optional<int> FindDialog::choose()
{
    // Modal, as the platform's go-to boxes are: a choice ends the dialog, and
    // until then the window underneath takes no keys, its Esc included.
    const QPointer<QWidget> owner = parentWidget();
    exec();
    // Without a window manager to hand the keyboard back, it would go nowhere.
    if (owner && owner->isVisible())
        owner->activateWindow();
    return m_chosen;
}

void FindDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    activateWindow();
    m_line->setFocus();
}

bool FindDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool inLine = watched == m_line;
    // What acts on the list acts on it as the line stands now.
    if (!inLine || isEnter(key) || movesInList(key))
        catchUp();
    if (isEnter(key)) {
        chooseCurrent();
        return true;
    }
    if (inLine && movesInList(key)) {
        // The line has no use for them; the list moves its current row,
        // which a screen reader hears, as the focus stays in the line.
        const QTreeWidgetItem *before = m_list->currentItem();
        QCoreApplication::sendEvent(m_list, event);
        if (const QTreeWidgetItem *now = m_list->currentItem(); now && now != before) {
            m_settled->stop(); // the row says more than the count would now
            announce(this, rowText(now));
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FindDialog::catchUp()
{
    if (!m_refill->isActive())
        return;
    m_refill->stop();
    refill();
}

void FindDialog::refill()
{
    const QString text = m_line->text();
    m_list->clear();
    int columns = 1;
    QList<QTreeWidgetItem *> items;
    for (const FoundRow &row : m_finder(text)) {
        auto *item = new QTreeWidgetItem(row.columns);
        item->setData(0, Qt::UserRole, row.id);
        items << item;
        columns = std::max(columns, int(row.columns.size()));
    }
    m_list->setColumnCount(columns);
    m_list->addTopLevelItems(items);
    for (int c = 0; c + 1 < columns; ++c)
        m_list->resizeColumnToContents(c);
    if (!items.isEmpty())
        m_list->setCurrentItem(items.first());
}

void FindDialog::chooseCurrent()
{
    const QTreeWidgetItem *item = m_list->currentItem();
    if (!item) {
        // Nothing to choose: said so, rather than nothing happening.
        m_settled->stop();
        announce(this, foundText(0));
        return;
    }
    m_chosen = item->data(0, Qt::UserRole).toInt();
    accept();
}

} // namespace forms
