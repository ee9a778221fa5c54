#include "forms/finddialog.h"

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

} // namespace

FindDialog::FindDialog(const QString &title, const QString &prompt, Finder finder, QWidget *owner)
    : QDialog(owner), m_finder(std::move(finder)), m_prompt(new QLabel(prompt, this)),
      m_line(new QLineEdit(this)), m_list(new QTreeWidget(this)), m_refill(new QTimer(this))
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(title);
    // A dialog frame: a caption and a close button, nothing to minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(windowFont());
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
    connect(m_refill, &QTimer::timeout, this, &FindDialog::refill);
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
        // The line has no use for them; the list moves its current row.
        QCoreApplication::sendEvent(m_list, event);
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
    if (!item)
        return;
    m_chosen = item->data(0, Qt::UserRole).toInt();
    accept();
}

} // namespace forms
