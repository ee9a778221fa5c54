// The page control on its own: tabs that wrap onto as many rows as the width
// needs with the pages below them, pages chosen by a click, by the keys that
// turn them round and by the arrows on the tab row, which is one focus stop,
// and where the focus goes when the page under it goes away.

#include "forms/pagecontrol.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Captions of unlike lengths, so that the rows break unevenly.
const QStringList kCaptions{"Первая", "Вторая страница", "3", "Четвёртая", "Пятая, с длинным названием"};

QIcon swatch(int index)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor::fromHsv(index * 60 % 360, 200, 200));
    return QIcon(pixmap);
}

// A window with a page control over most of it and a line outside it; each
// page holds a line and then a button, its focus stops.
struct Pages {
    QWidget window;
    forms::PageControl *pages = new forms::PageControl(&window);
    QLineEdit *outside = new QLineEdit(&window);

    explicit Pages(int count = int(kCaptions.size()))
    {
        window.resize(420, 320);
        pages->setGeometry(0, 0, 420, 280);
        outside->setGeometry(0, 290, 100, 20);
        for (int i = 0; i < count; ++i)
            pages->addPage(QStringLiteral("Page%1").arg(i), kCaptions.at(i), swatch(i));
        for (int i = 0; i < count; ++i) {
            new QLineEdit(pages->page(i));
            (new QPushButton(QStringLiteral("OK"), pages->page(i)))->move(0, 30);
        }
    }
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    QWindow *handle() const { return window.windowHandle(); }
    QLineEdit *line(int page) const { return pages->page(page)->findChild<QLineEdit *>(); }
    QPushButton *button(int page) const { return pages->page(page)->findChild<QPushButton *>(); }
    QWidget *focus() const { return QApplication::focusWidget(); }
    // Where the one shown page is and what shows it, all agreeing.
    bool shows(int index) const
    {
        for (int i = 0; i < pages->count(); ++i)
            if (pages->page(i)->isVisibleTo(pages) != (i == index) ||
                pages->tab(i)->isChecked() != (i == index))
                return false;
        return pages->currentIndex() == index;
    }
};

// The tabs in their rows, top row first, each row left to right.
QList<QList<QAbstractButton *>> rowsOf(const forms::PageControl &pc)
{
    QList<QList<QAbstractButton *>> rows;
    for (int i = 0; i < pc.count(); ++i) {
        QAbstractButton *tab = pc.tab(i);
        if (rows.isEmpty() || tab->y() != rows.last().first()->y())
            rows.append(QList<QAbstractButton *>());
        rows.last().append(tab);
    }
    return rows;
}

// What the layout promises at any width: the tabs whole and in order, row
// after row; a new row only where the next tab would not fit; every page
// filling the control below the last row.
QString layoutFault(const forms::PageControl &pc)
{
    const QList<QList<QAbstractButton *>> rows = rowsOf(pc);
    // The room the rows leave between neighbours, which a tab moved up would need too.
    int gap = 0;
    for (const QList<QAbstractButton *> &row : rows)
        if (row.size() > 1)
            gap = row[1]->x() - row[0]->geometry().right() - 1;
    int rowBottom = -1;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QList<QAbstractButton *> &row = rows[r];
        if (row.first()->y() <= rowBottom)
            return QStringLiteral("row %1 overlaps the row above").arg(r);
        if (row.first()->x() != 0)
            return QStringLiteral("row %1 does not start at the left").arg(r);
        if (r > 0 && rows[r - 1].last()->geometry().right() + 1 + gap + row.first()->width() <= pc.width())
            return QStringLiteral("%1 would have fitted on the row above").arg(row.first()->text());
        if (row.size() > 1 && row.last()->geometry().right() >= pc.width())
            return QStringLiteral("row %1 is wider than the control").arg(r);
        for (qsizetype i = 0; i < row.size(); ++i) {
            QAbstractButton *tab = row[i];
            if (tab->size() != tab->sizeHint())
                return QStringLiteral("%1 is not whole").arg(tab->text());
            if (i > 0 && tab->x() <= row[i - 1]->geometry().right())
                return QStringLiteral("%1 overlaps the tab before it").arg(tab->text());
            rowBottom = std::max(rowBottom, tab->geometry().bottom());
        }
    }
    for (int i = 0; i < pc.count(); ++i) {
        const QRect page = pc.page(i)->geometry();
        if (page.top() <= rowBottom || page.left() != 0 || page.width() != pc.width() ||
            page.bottom() != pc.height() - 1)
            return QStringLiteral("page %1 at %2,%3 %4 x %5")
                .arg(i)
                .arg(page.x())
                .arg(page.y())
                .arg(page.width())
                .arg(page.height());
    }
    return {};
}

} // namespace

class TestPageControl : public QObject
{
    Q_OBJECT

private slots:
    // Narrowed a pixel at a time and widened again: never fewer rows when
    // narrower, one row where all fit, one tab a row where none fits beside another.
    void tabsWrapOntoAsManyRowsAsTheWidthNeeds()
    {
        Pages p;
        QVERIFY(p.show());
        int allInOneRow = 0, widest = 0;
        for (int i = 0; i < p.pages->count(); ++i) {
            allInOneRow += p.pages->tab(i)->sizeHint().width() + 10;
            widest = std::max(widest, p.pages->tab(i)->sizeHint().width());
        }
        const auto rowsAt = [&](int width) -> qsizetype {
            p.pages->resize(width, 280);
            if (const QString fault = layoutFault(*p.pages); !fault.isEmpty()) {
                qWarning("at width %d: %s", width, qPrintable(fault));
                return -1;
            }
            return rowsOf(*p.pages).size();
        };
        QCOMPARE(rowsAt(allInOneRow), 1);
        qsizetype rows = 1;
        for (int width = allInOneRow; width >= widest; --width) {
            const qsizetype now = rowsAt(width);
            QVERIFY2(now >= rows, qPrintable(QString::number(width)));
            rows = now;
        }
        QVERIFY(rows > 2);
        QCOMPARE(rowsAt(widest / 2), p.pages->count());
        QCOMPARE(rowsAt(1), p.pages->count());
        for (int width = widest; width <= allInOneRow; width += 7) {
            const qsizetype now = rowsAt(width);
            QVERIFY2(now >= 1 && now <= rows, qPrintable(QString::number(width)));
            rows = now;
        }
        QCOMPARE(rowsAt(allInOneRow), 1);
    }

    // A page added to a control already on screen gets its tab in the rows
    // and the same place as the others.
    void aPageAddedLaterJoinsTheLayout()
    {
        Pages p(3);
        QVERIFY(p.show());
        p.pages->resize(200, 280);
        p.pages->addPage(QStringLiteral("Late"), QStringLiteral("Добавленная позже"), swatch(7));
        QCOMPARE(p.pages->count(), 4);
        QVERIFY(p.pages->tab(3)->isVisible());
        QVERIFY(!p.pages->page(3)->isVisible());
        QCOMPARE(layoutFault(*p.pages), QString());
        QVERIFY(p.shows(0));
    }

    // Another font makes other tabs: they are laid out again for it.
    void aNewFontLaysTheTabsOutAgain()
    {
        Pages p;
        QVERIFY(p.show());
        p.pages->resize(300, 280);
        QCOMPARE(layoutFault(*p.pages), QString());
        QFont larger = p.pages->font();
        larger.setPixelSize(2 * QFontInfo(larger).pixelSize());
        p.pages->setFont(larger);
        QCoreApplication::processEvents();
        QCOMPARE(layoutFault(*p.pages), QString());
    }

    // Push-button tabs keep their rows: choosing a tab on another row moves
    // no tab and no page, as a row of buttons would.
    void choosingATabOnAnotherRowMovesNothing()
    {
        Pages p;
        QVERIFY(p.show());
        p.pages->resize(p.pages->tab(1)->sizeHint().width() + p.pages->tab(2)->sizeHint().width() + 10, 280);
        const QList<QList<QAbstractButton *>> rows = rowsOf(*p.pages);
        QVERIFY(rows.size() >= 3);
        QList<QRect> before;
        for (int i = 0; i < p.pages->count(); ++i)
            before << p.pages->tab(i)->geometry() << p.pages->page(i)->geometry();
        for (QAbstractButton *tab : {rows.last().last(), rows[1].first(), rows.first().first()}) {
            QTest::mouseClick(p.handle(), Qt::LeftButton, {}, tab->geometry().center());
            QVERIFY(tab->isChecked());
            QList<QRect> after;
            for (int i = 0; i < p.pages->count(); ++i)
                after << p.pages->tab(i)->geometry() << p.pages->page(i)->geometry();
            QCOMPARE(after, before);
        }
    }

    // A click on a tab shows its page. The focus stays where it was unless
    // its page went away; then it goes to the new page's first stop.
    void aClickOnATabShowsItsPage_data()
    {
        QTest::addColumn<QString>("focus"); // "page", "outside" or "tab"
        QTest::addColumn<int>("to");
        QTest::newRow("from the page") << "page" << 3;
        QTest::newRow("from outside") << "outside" << 4;
        QTest::newRow("from the tab row") << "tab" << 2;
        QTest::newRow("on the current tab") << "page" << 0;
    }
    void aClickOnATabShowsItsPage()
    {
        QFETCH(QString, focus);
        QFETCH(int, to);
        Pages p;
        QVERIFY(p.show());
        QWidget *start = focus == "page"      ? static_cast<QWidget *>(p.button(0))
                         : focus == "outside" ? static_cast<QWidget *>(p.outside)
                                              : p.pages->tab(0);
        start->setFocus(Qt::TabFocusReason);
        QCOMPARE(p.focus(), start);
        QSignalSpy changes(p.pages, &forms::PageControl::currentChanged);
        QTest::mouseClick(p.handle(), Qt::LeftButton, {}, p.pages->tab(to)->geometry().center());
        QVERIFY(p.shows(to));
        QCOMPARE(changes.size(), to == 0 ? 0 : 1);
        if (to == 0)
            QCOMPARE(p.focus(), start);
        else if (focus == "page")
            QCOMPARE(p.focus(), p.line(to));
        else if (focus == "outside")
            QCOMPARE(p.focus(), p.outside);
        else
            QCOMPARE(p.focus(), p.pages->tab(to));
    }

    // From anywhere in the window, round in a circle.
    void keysTurnThePagesRound_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("outside"); // the focus outside the control
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // clang-format off
        QTest::newRow("Ctrl+Tab")                      << int(Qt::Key_Tab)      << ctrl      << 0 << 1 << false;
        QTest::newRow("Ctrl+Tab from the last")        << int(Qt::Key_Tab)      << ctrl      << 4 << 0 << false;
        QTest::newRow("Ctrl+Shift+Tab")                << int(Qt::Key_Backtab)  << ctrlShift << 3 << 2 << false;
        QTest::newRow("Ctrl+Shift+Tab, as Tab")        << int(Qt::Key_Tab)      << ctrlShift << 3 << 2 << false;
        QTest::newRow("Ctrl+Shift+Tab from the first") << int(Qt::Key_Backtab)  << ctrlShift << 0 << 4 << false;
        QTest::newRow("Ctrl+PgDn")                     << int(Qt::Key_PageDown) << ctrl      << 2 << 3 << false;
        QTest::newRow("Ctrl+PgDn from the last")       << int(Qt::Key_PageDown) << ctrl      << 4 << 0 << false;
        QTest::newRow("Ctrl+PgUp")                     << int(Qt::Key_PageUp)   << ctrl      << 2 << 1 << false;
        QTest::newRow("Ctrl+PgUp from the first")      << int(Qt::Key_PageUp)   << ctrl      << 0 << 4 << false;
        QTest::newRow("Ctrl+Tab, focus outside")       << int(Qt::Key_Tab)      << ctrl      << 1 << 2 << true;
        QTest::newRow("Ctrl+PgUp, focus outside")      << int(Qt::Key_PageUp)   << ctrl      << 1 << 0 << true;
        // clang-format on
    }
    void keysTurnThePagesRound()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, outside);
        Pages p;
        QVERIFY(p.show());
        p.pages->setCurrentIndex(from);
        QWidget *start = outside ? static_cast<QWidget *>(p.outside) : p.line(from);
        start->setFocus(Qt::TabFocusReason);
        p.outside->setText(QStringLiteral("text"));
        QSignalSpy changes(p.pages, &forms::PageControl::currentChanged);
        QTest::keyClick(p.handle(), Qt::Key(key), modifiers);
        QVERIFY(p.shows(to));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().first().toInt(), to);
        QCOMPARE(p.focus(), outside ? start : p.line(to));
        QCOMPARE(p.outside->text(), QStringLiteral("text"));
    }

    // Tab goes round the page's stops, the line outside and the current
    // tab, which stands for the whole row; Shift+Tab goes back the same way.
    void theTabRowIsOneStop_data()
    {
        QTest::addColumn<int>("current");
        QTest::newRow("first page") << 0;
        QTest::newRow("a middle page") << 2;
        QTest::newRow("last page") << 4;
    }
    void theTabRowIsOneStop()
    {
        QFETCH(int, current);
        Pages p;
        QVERIFY(p.show());
        p.pages->setCurrentIndex(current);
        p.line(current)->setFocus(Qt::TabFocusReason);
        const auto round = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QSet<QWidget *> stops;
            for (int i = 0; i < 4; ++i) {
                stops.insert(p.focus());
                QTest::keyClick(p.handle(), key, modifiers);
            }
            return stops;
        };
        const QSet<QWidget *> stops{p.line(current), p.button(current), p.outside, p.pages->tab(current)};
        QCOMPARE(round(Qt::Key_Tab, Qt::NoModifier), stops);
        QCOMPARE(p.focus(), p.line(current));
        QCOMPARE(round(Qt::Key_Backtab, Qt::ShiftModifier), stops);
        QCOMPARE(p.focus(), p.line(current));
        QCOMPARE(p.pages->currentIndex(), current);
    }

    // On the focused tab the arrows go to the neighbouring page, the focus
    // with them, and stop at either end; with a modifier they do nothing.
    void arrowsOnTheTabRow_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("to");
        const Qt::KeyboardModifiers none, keypad = Qt::KeypadModifier, shift = Qt::ShiftModifier,
                                          ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
        // clang-format off
        QTest::newRow("Right")             << 1 << int(Qt::Key_Right) << none   << 2;
        QTest::newRow("Down")              << 1 << int(Qt::Key_Down)  << none   << 2;
        QTest::newRow("Left")              << 3 << int(Qt::Key_Left)  << none   << 2;
        QTest::newRow("Up")                << 3 << int(Qt::Key_Up)    << none   << 2;
        QTest::newRow("keypad Right")      << 1 << int(Qt::Key_Right) << keypad << 2;
        QTest::newRow("Left at the first") << 0 << int(Qt::Key_Left)  << none   << 0;
        QTest::newRow("Up at the first")   << 0 << int(Qt::Key_Up)    << none   << 0;
        QTest::newRow("Right at the last") << 4 << int(Qt::Key_Right) << none   << 4;
        QTest::newRow("Shift+Right")       << 1 << int(Qt::Key_Right) << shift  << 1;
        QTest::newRow("Ctrl+Left")         << 3 << int(Qt::Key_Left)  << ctrl   << 3;
        QTest::newRow("Alt+Down")          << 1 << int(Qt::Key_Down)  << alt    << 1;
        // clang-format on
    }
    void arrowsOnTheTabRow()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, to);
        Pages p;
        QVERIFY(p.show());
        p.pages->setCurrentIndex(from);
        p.line(from)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p.handle(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(p.focus(), p.pages->tab(from));
        QTest::keyClick(p.handle(), Qt::Key(key), modifiers);
        QVERIFY(p.shows(to));
        QCOMPARE(p.focus(), p.pages->tab(to));
        // Only the current tab is a stop: Tab leaves the row for the page.
        QTest::keyClick(p.handle(), Qt::Key_Tab);
        QCOMPARE(p.focus(), p.line(to));
    }

    // The focus on a page that goes away goes to the first control of the
    // new page in the window's tab order that can take it, wherever it was
    // on the old page.
    void theFocusGoesToTheNewPagesFirstStop_data()
    {
        QTest::addColumn<QString>("change"); // what is done to the new page's line
        QTest::addColumn<bool>("lineFirst"); // or else the button
        QTest::newRow("as made") << "" << true;
        QTest::newRow("line disabled") << "disable" << false;
        QTest::newRow("line hidden") << "hide" << false;
        QTest::newRow("line takes no focus") << "nofocus" << false;
        QTest::newRow("line clicked only") << "clickfocus" << false;
        QTest::newRow("button first in the tab order") << "reorder" << false;
    }
    void theFocusGoesToTheNewPagesFirstStop()
    {
        QFETCH(QString, change);
        QFETCH(bool, lineFirst);
        Pages p;
        QLineEdit *line = p.line(2);
        if (change == "disable")
            line->setEnabled(false);
        else if (change == "hide")
            line->hide();
        else if (change == "nofocus")
            line->setFocusPolicy(Qt::NoFocus);
        else if (change == "clickfocus")
            line->setFocusPolicy(Qt::ClickFocus);
        else if (change == "reorder")
            QWidget::setTabOrder(p.button(2), line);
        QVERIFY(p.show());
        p.button(0)->setFocus(Qt::TabFocusReason);
        p.pages->setCurrentIndex(2);
        QCOMPARE(p.focus(), lineFirst ? static_cast<QWidget *>(line) : p.button(2));
    }

    // A page with nothing to take the focus leaves it nowhere hidden.
    void aPageWithNoStopLeavesTheFocusInSight()
    {
        Pages p;
        p.line(1)->setEnabled(false);
        p.button(1)->setEnabled(false);
        QVERIFY(p.show());
        p.line(0)->setFocus(Qt::TabFocusReason);
        p.pages->setCurrentIndex(1);
        QVERIFY(p.shows(1));
        QVERIFY(!p.focus() || p.focus()->isVisible());
    }

    void turnPages_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("to");
        QTest::newRow("on") << 0 << 1 << 1;
        QTest::newRow("on, round") << 4 << 1 << 0;
        QTest::newRow("back, round") << 0 << -1 << 4;
        QTest::newRow("more than a round") << 1 << 7 << 3;
        QTest::newRow("rounds back") << 2 << -12 << 0;
        QTest::newRow("nowhere") << 3 << 0 << 3;
    }
    void turnPages()
    {
        QFETCH(int, from);
        QFETCH(int, step);
        QFETCH(int, to);
        Pages p;
        p.pages->setCurrentIndex(from);
        QSignalSpy changes(p.pages, &forms::PageControl::currentChanged);
        p.pages->turnPages(step);
        QVERIFY(p.shows(to));
        QCOMPARE(changes.size(), from == to ? 0 : 1);
    }

    // What the control holds and tells: a page and a tab for each page
    // added, the first one current at once, a signal for each real change.
    void pagesTabsAndTheCurrentIndex()
    {
        forms::PageControl empty;
        QCOMPARE(empty.count(), 0);
        QCOMPARE(empty.currentIndex(), -1);
        QCOMPARE(empty.tab(0), nullptr);
        empty.turnPages(1);
        empty.setCurrentIndex(0);
        QCOMPARE(empty.currentIndex(), -1);

        Pages p;
        QCOMPARE(p.pages->count(), 5);
        QVERIFY(p.shows(0));
        for (int i = 0; i < p.pages->count(); ++i) {
            QCOMPARE(p.pages->page(i)->objectName(), QStringLiteral("Page%1").arg(i));
            QCOMPARE(p.pages->page(i)->parentWidget(), p.pages);
            QCOMPARE(p.pages->tab(i)->text(), kCaptions.at(i));
            QCOMPARE(p.pages->tab(i)->accessibleName(), kCaptions.at(i));
            QCOMPARE(p.pages->tab(i)->icon().pixmap(16).toImage().pixel(8, 8),
                     swatch(i).pixmap(16).toImage().pixel(8, 8));
            // Hidden or shown, every page keeps its full place.
            QCOMPARE(p.pages->page(i)->geometry(), p.pages->page(0)->geometry());
        }
        QCOMPARE(p.pages->tab(-1), nullptr);
        QCOMPARE(p.pages->tab(5), nullptr);

        QSignalSpy changes(p.pages, &forms::PageControl::currentChanged);
        p.pages->setCurrentIndex(3);
        p.pages->setCurrentIndex(3);
        p.pages->setCurrentIndex(-1);
        p.pages->setCurrentIndex(5);
        QVERIFY(p.shows(3));
        p.pages->setCurrentIndex(1);
        QList<int> told;
        for (const QList<QVariant> &change : changes)
            told << change.first().toInt();
        QCOMPARE(told, (QList<int>{3, 1}));
    }

    // A tab toggled without a click, as an accessibility client does it,
    // shows its page: tab and page never disagree.
    void aToggledTabShowsItsPage()
    {
        Pages p;
        QSignalSpy changes(p.pages, &forms::PageControl::currentChanged);
        p.pages->tab(3)->toggle();
        QVERIFY(p.shows(3));
        p.pages->tab(3)->toggle(); // the checked tab of the row stays checked
        QVERIFY(p.shows(3));
        p.pages->tab(1)->setChecked(true);
        QVERIFY(p.shows(1));
        QCOMPARE(changes.size(), 2);
    }

    // To a screen reader a tab is a page tab, selected while its page
    // shows, and pressing it is a click.
    void aScreenReaderSeesPageTabs()
    {
        Pages p;
        QVERIFY(p.show());
        QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(p.pages->tab(3));
        QVERIFY(tab);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(tab->text(QAccessible::Name), kCaptions.at(3));
        QVERIFY(tab->state().selectable);
        QVERIFY(!tab->state().selected);
        QAccessibleActionInterface *actions = tab->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(p.shows(3));
        QVERIFY(tab->state().selected);
        QVERIFY(!QAccessible::queryAccessibleInterface(p.pages->tab(0))->state().selected);
        // Other tool buttons are not page tabs.
        QToolButton other(&p.window);
        QCOMPARE(QAccessible::queryAccessibleInterface(&other)->role(), QAccessible::Button);
    }
};

QTEST_MAIN(TestPageControl)
#include "tst_pagecontrol.moc"
