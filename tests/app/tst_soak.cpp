// A long seeded storm of user events on the real windows, as the window system
// delivers them: clicks on and off tiles and labels, tab clicks, every menu
// shortcut, the about box opened and closed. After every event each box must
// hold what the clicks so far put there; afterwards the heap must be no bigger
// than once every page had been shown.
//
// Replay a failure with the seed it prints:  LADEVIR_SOAK_SEED=<seed> tst_soak
// LADEVIR_SOAK_EVENTS changes the storm's length (20000 by default).

#include "app/buildsettings.h"
#include "app/largeview.h"
#include "forms/board.h"
#include "forms/memo.h"
#include "forms/pagecontrol.h"
#include "forms/shell.h"
#include "modal.h"
#include "support.h"
#include "window.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmapCache>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

#include <cstring>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define LADEVIR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LADEVIR_ASAN 1
#endif
#endif
#ifdef LADEVIR_ASAN
// The sanitizer runtime's own count; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int kWarmUpEvents = 2000;

using support::kPrompt;
using support::linesOf;

// Bytes the program holds on the heap right now. Under AddressSanitizer freed
// blocks wait in quarantine, so ask its allocator; otherwise the C runtime's
// (glibc's count, or a walk over the Windows runtime's heap).
qint64 liveHeapBytes()
{
    // The style's drawings of buttons in every state are Qt's to keep (up to 10 MB).
    QPixmapCache::clear();
#if defined(LADEVIR_ASAN)
    return qint64(__sanitizer_get_current_allocated_bytes());
#elif defined(_WIN32)
    qint64 used = 0;
    _HEAPINFO block{};
    while (_heapwalk(&block) == _HEAPOK)
        if (block._useflag == _USEDENTRY)
            used += qint64(block._size);
    return used;
#else
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
#endif
}

// A line of /proc/self/status, in kB.
qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The offscreen platform says, every time, that it cannot raise a window or
// pass on size hints; thousands of such lines would bury the run's report.
QtMessageHandler g_testHandler = nullptr;
void dropPlatformChatter(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_testHandler(type, context, text);
}

quint32 seedFromEnvironment()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("LADEVIR_SOAK_SEED").toUInt(&ok);
    return ok ? seed : 20060201u;
}

int eventsFromEnvironment()
{
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("LADEVIR_SOAK_EVENTS", &ok);
    return ok && events > 0 ? events : 20000;
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

    std::optional<support::Window> m_window;
    QRandomGenerator m_rng;

    // What the storm so far should have left behind.
    std::array<QStringList, catalogue::kSectionCount> m_expectedBoxes;
    QStringList m_expectedOpened;
    int m_expectedPage = 0;
    int m_events = 0;

    // The last events, for the message when a check fails.
    QStringList m_recent;
    QMap<QString, int> m_tally;

    void note(const QString &what)
    {
        m_recent << what;
        if (m_recent.size() > 12)
            m_recent.removeFirst();
        ++m_tally[what.section(QLatin1Char(' '), 0, 0)];
    }
    QString context(int event) const
    {
        return QStringLiteral("event %1 of seed %2; last events: %3")
            .arg(event)
            .arg(seedFromEnvironment())
            .arg(m_recent.join(QStringLiteral(" | ")));
    }

    QWindow *window() const { return m_window->form()->windowHandle(); }
    QPoint inWindow(const QWidget *w, QPoint p) const { return w->mapTo(m_window->form(), p); }
    QWidget *currentPage() const { return m_window->pages()->page(m_window->pages()->currentIndex()); }
    QPoint somewhereIn(const QRect &r)
    {
        return {r.left() + m_rng.bounded(r.width()), r.top() + m_rng.bounded(r.height())};
    }

    forms::Board *currentBoard() const { return currentPage()->findChild<forms::Board *>(); }
    // The tiles or labels of the current page that take room.
    template <typename T> QList<T *> onCurrentPage() const
    {
        QList<T *> found;
        for (T *item : currentBoard()->findChildren<T *>(Qt::FindDirectChildrenOnly))
            if (!item->size().isEmpty())
                found << item;
        return found;
    }
    QPoint inWindow(const forms::BoardItem *item, QPoint p) const
    {
        return inWindow(item->board(), item->pos() + p);
    }
    QRect rectOf(const forms::BoardItem *item) const { return {QPoint(), item->size()}; }

    // "Image68" shows tile 68's sign in its section's box.
    void expectSignOf(const forms::BoardTile *tile)
    {
        const int n = tile->objectName().mid(int(std::strlen("Image"))).toInt();
        m_expectedBoxes[catalogue::entryOf(n)->section - 1] = linesOf(n);
    }
    // Whatever lies on top at a point decides.
    void expectClickAt(QPoint windowPos)
    {
        forms::Board *board = currentBoard();
        if (m_window->form()->childAt(windowPos) != board)
            return;
        if (const auto *tile =
                qobject_cast<forms::BoardTile *>(board->itemAt(board->mapFrom(m_window->form(), windowPos))))
            expectSignOf(tile);
    }

    void leftClick(QPoint windowPos)
    {
        expectClickAt(windowPos);
        QTest::mouseClick(window(), Qt::LeftButton, {}, windowPos);
    }

    void clickTile()
    {
        const QList<forms::BoardTile *> tiles = onCurrentPage<forms::BoardTile>();
        if (tiles.isEmpty())
            return clickAnywhere();
        forms::BoardTile *tile = tiles.at(m_rng.bounded(tiles.size()));
        const QPoint at = inWindow(tile, somewhereIn(rectOf(tile)));
        note(QStringLiteral("tile %1 at %2,%3").arg(tile->objectName()).arg(at.x()).arg(at.y()));
        if (m_rng.bounded(8) == 0) {
            expectClickAt(at);
            QTest::mouseDClick(window(), Qt::LeftButton, {}, at);
            closeLargeView();
        } else {
            leftClick(at);
        }
    }

    // A double-click on a tile opens the large view too; closed again, the
    // storm goes on in the main window.
    void closeLargeView()
    {
        if (LargeView *large = m_window->form()->largeView(); large && large->isVisible()) {
            large->close();
            m_window->form()->activateWindow();
        }
    }

    void clickLabel()
    {
        const QList<forms::BoardLabel *> labels = onCurrentPage<forms::BoardLabel>();
        if (labels.isEmpty())
            return clickAnywhere();
        forms::BoardLabel *label = labels.at(m_rng.bounded(labels.size()));
        const QPoint at = inWindow(label, somewhereIn(rectOf(label)));
        note(QStringLiteral("label %1 at %2,%3").arg(label->objectName()).arg(at.x()).arg(at.y()));
        leftClick(at);
    }

    // Anywhere on the pages: board, labels, tiles, boxes, tabs.
    void clickAnywhere()
    {
        forms::PageControl *pc = m_window->pages();
        const QPoint at = inWindow(pc, somewhereIn(pc->rect()));
        note(QStringLiteral("anywhere at %1,%2").arg(at.x()).arg(at.y()));
        for (int i = 0; i < pc->count(); ++i)
            if (pc->tab(i)->geometry().contains(pc->mapFrom(m_window->form(), at)))
                m_expectedPage = i;
        leftClick(at);
    }

    // Right or middle button on a tile, or a press that lets go somewhere else: no click.
    void clickThatIsNotOne()
    {
        const QList<forms::BoardTile *> tiles = onCurrentPage<forms::BoardTile>();
        if (tiles.isEmpty())
            return clickAnywhere();
        forms::BoardTile *tile = tiles.at(m_rng.bounded(tiles.size()));
        const QPoint at = inWindow(tile, somewhereIn(rectOf(tile)));
        switch (m_rng.bounded(3)) {
        case 0:
            note(QStringLiteral("right %1").arg(tile->objectName()));
            support::closeTheMenuThatOpens(m_window->form());
            QTest::mouseClick(window(), Qt::RightButton, {}, at);
            break;
        case 1:
            note(QStringLiteral("middle %1").arg(tile->objectName()));
            QTest::mouseClick(window(), Qt::MiddleButton, {}, at);
            break;
        default: {
            const QPoint away = inWindow(currentPage(), somewhereIn(QRect(0, 0, 737, 470)));
            note(QStringLiteral("drag-off %1 to %2,%3").arg(tile->objectName()).arg(away.x()).arg(away.y()));
            QTest::mousePress(window(), Qt::LeftButton, {}, at);
            QTest::mouseMove(window(), away);
            // Let go within the tile it started on after all (even under a label): that is a click.
            if (tile->geometry().contains(tile->board()->mapFrom(m_window->form(), away)))
                expectSignOf(tile);
            QTest::mouseRelease(window(), Qt::LeftButton, {}, away);
        }
        }
    }

    void clickTab()
    {
        const int i = m_rng.bounded(m_window->pages()->count());
        QAbstractButton *tab = m_window->pages()->tab(i);
        note(QStringLiteral("tab %1").arg(i + 1));
        m_expectedPage = i;
        QTest::mouseClick(window(), Qt::LeftButton, {}, inWindow(tab, somewhereIn(tab->rect())));
    }

    // Keys the focused control may see; in a box none of them changes its text.
    void typeIntoBox()
    {
        static const QKeyCombination keys[] = {
            Qt::Key_A,
            Qt::Key_Backspace,
            Qt::Key_Delete,
            Qt::Key_Return,
            Qt::Key_Left,
            Qt::Key_Down,
            Qt::Key_PageDown,
            Qt::Key_End,
            Qt::Key_Tab,
            Qt::CTRL | Qt::Key_A,
            Qt::CTRL | Qt::Key_X,
            Qt::CTRL | Qt::Key_V,
            Qt::SHIFT | Qt::Key_Up,
            Qt::Key_Space,
            Qt::CTRL | Qt::Key_Z,
        };
        forms::Memo *box = m_window->box(m_window->pages()->currentIndex() + 1);
        if (m_rng.bounded(2) == 0)
            QTest::mouseClick(window(), Qt::LeftButton, {},
                              inWindow(box, somewhereIn(box->viewport()->rect())));
        const QKeyCombination key = keys[m_rng.bounded(int(std::size(keys)))];
        note(QStringLiteral("key %1").arg(QKeySequence(key).toString()));
        // Tab may have brought the focus to the board, where Enter and Space
        // show the focused sign, or to the tab row, where the arrows turn the
        // page, stopping at either end.
        auto *board = qobject_cast<forms::Board *>(QApplication::focusWidget());
        const bool onTabRow = QApplication::focusWidget() == m_window->pages()->tab(m_expectedPage);
        QTest::keyClick(window(), key.key(), key.keyboardModifiers());
        if (board && (key == QKeyCombination(Qt::Key_Return) || key == QKeyCombination(Qt::Key_Space)))
            expectSignOf(board->currentTile());
        else if (onTabRow && key == QKeyCombination(Qt::Key_Left))
            m_expectedPage = std::max(0, m_expectedPage - 1);
        else if (onTabRow && key == QKeyCombination(Qt::Key_Down))
            m_expectedPage = std::min(catalogue::kSectionCount - 1, m_expectedPage + 1);
    }

    void pressShortcut()
    {
        switch (m_rng.bounded(5)) {
        case 0:
            note(QStringLiteral("F1"));
            m_expectedOpened << QStringLiteral("Help.chm");
            QTest::keyClick(window(), Qt::Key_F1);
            break;
        case 1:
            note(QStringLiteral("Home"));
            m_expectedOpened << QStringLiteral(LADEVIR_HOME_PAGE);
            QTest::keyClick(window(), Qt::Key_Home);
            break;
        case 2:
            note(QStringLiteral("Ins"));
            m_expectedOpened << QStringLiteral("mailto:" LADEVIR_AUTHOR_EMAIL);
            QTest::keyClick(window(), Qt::Key_Insert);
            break;
        case 3:
            pressEscape();
            break;
        default:
            openAbout();
        }
    }

    // Esc ends the program: the window closes. It comes back with what it held.
    void pressEscape()
    {
        note(QStringLiteral("Esc"));
        QTest::keyClick(window(), Qt::Key_Escape);
        QVERIFY2(!m_window->form()->isVisible(), "Esc left the main window open");
        m_window->form()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window->form()));
        m_window->form()->activateWindow();
    }

    // F6 runs the about box's modal loop; a posted task, run inside that loop,
    // tries the main window's keys (which must do nothing) and then closes it.
    void openAbout()
    {
        note(QStringLiteral("F6"));
        const int how = m_rng.bounded(3);
        const Qt::Key blocked = std::array{Qt::Key_Escape, Qt::Key_F1, Qt::Key_Home, Qt::Key_Insert,
                                           Qt::Key_F6}[m_rng.bounded(5)];
        bool ranInside = false;
        bool closed = false;
        const bool opened = support::pressAndRunWhileOpen(window(), Qt::Key_F6, m_window->about(), [&] {
            ranInside = m_window->about()->isVisible();
            QTest::keyClick(window(), blocked);
            QTest::mouseClick(window(), Qt::LeftButton, {},
                              inWindow(m_window->pages(), somewhereIn(m_window->pages()->rect())));
            if (how == 0) {
                QTest::mouseClick(
                    m_window->about()->windowHandle(), Qt::LeftButton, {},
                    m_window->okButton()->mapTo(m_window->about(), m_window->okButton()->rect().center()));
            } else if (how == 1) {
                m_window->okButton()->click();
            } else {
                m_window->about()->close(); // the title-bar button
            }
            closed = m_window->about()->isHidden();
        });
        QVERIFY2(opened && ranInside, "F6 did not show the about box");
        QVERIFY2(closed, "the about box did not close");
        QVERIFY(!m_window->about()->isVisible());
        QVERIFY(m_window->form()->isVisible());
        m_window->form()->activateWindow();
    }

    void checkState(int event)
    {
        for (int s = 1; s <= catalogue::kSectionCount; ++s)
            QVERIFY2(m_window->box(s)->lines() == m_expectedBoxes[s - 1],
                     qPrintable(QStringLiteral("box of section %1 holds \"%2\"; %3")
                                    .arg(s)
                                    .arg(m_window->box(s)->lines().join(QLatin1Char('/')))
                                    .arg(context(event))));
        QVERIFY2(m_window->pages()->currentIndex() == m_expectedPage,
                 qPrintable(QStringLiteral("page %1, not %2; %3")
                                .arg(m_window->pages()->currentIndex() + 1)
                                .arg(m_expectedPage + 1)
                                .arg(context(event))));
        QVERIFY2(m_window->shell().targets == m_expectedOpened, qPrintable(context(event)));
        // Checked: let neither list grow over the run, so the heap measures the program alone.
        m_window->shell().targets.clear();
        m_expectedOpened.clear();
    }

    // Events drawn from the seed, each followed by the check of what it should have left.
    void storm(int events)
    {
        for (int i = 0; i < events; ++i) {
            const int event = ++m_events;
            // A page switch repaints a whole board, the dearest event by far: fewer of them.
            const int kind = m_rng.bounded(100);
            if (kind < 44)
                clickTile();
            else if (kind < 54)
                clickLabel();
            else if (kind < 66)
                clickAnywhere();
            else if (kind < 76)
                clickThatIsNotOne();
            else if (kind < 82)
                clickTab();
            else if (kind < 94)
                typeIntoBox();
            else
                pressShortcut();
            if (!QTest::currentTestFailed()) {
                QCoreApplication::processEvents();
                checkState(event);
            }
            if (QTest::currentTestFailed()) {
                qWarning("soak: %s", qPrintable(context(event)));
                return;
            }
        }
    }

    // Every page shown, so that every picture is decoded, and the about box once.
    void warmUp()
    {
        for (int i = m_window->pages()->count() - 1; i >= 0; --i) {
            QAbstractButton *tab = m_window->pages()->tab(i);
            QTest::mouseClick(window(), Qt::LeftButton, {}, inWindow(tab, tab->rect().center()));
            QCoreApplication::processEvents();
        }
        QCOMPARE(m_window->pages()->currentIndex(), 0);
        support::pressAndRunWhileOpen(window(), Qt::Key_F6, m_window->about(), [this] {
            if (QTest::qWaitForWindowExposed(m_window->about()))
                QTest::qWait(50); // painted, so its picture is decoded
            m_window->okButton()->click();
        });
        m_window->form()->activateWindow();
        // The large view once, made and painted before anything is measured.
        QTest::mouseDClick(window(), Qt::LeftButton, {}, inWindow(m_window->tile(1), QPoint(5, 5)));
        if (LargeView *large = m_window->form()->largeView())
            QVERIFY(QTest::qWaitForWindowExposed(large));
        closeLargeView();
        m_expectedBoxes[0] = linesOf(1);
        QCoreApplication::processEvents();
        // A short storm of its own, so that Qt's caches (glyphs in each face,
        // text layouts, timers' and events' blocks) have filled before we measure.
        storm(kWarmUpEvents);
    }

private slots:
    void initTestCase()
    {
        // Esc closes the main window again and again here; the run is not meant to end.
        QApplication::setQuitOnLastWindowClosed(false);
        g_testHandler = qInstallMessageHandler(dropPlatformChatter);
    }
    void cleanupTestCase() { qInstallMessageHandler(g_testHandler); }

    void stormOfUserEvents()
    {
        const quint32 seed = seedFromEnvironment();
        const int events = eventsFromEnvironment();
        qInfo("soak: seed %u, %d events (LADEVIR_SOAK_SEED replays a seed)", seed, events);
        m_rng.seed(seed);

        m_window.emplace();
        m_window->form()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window->form()));
        m_expectedBoxes.fill(kPrompt);

        warmUp();
        if (QTest::currentTestFailed())
            return;
        const qint64 heapBefore = liveHeapBytes();
        const qint64 rssBefore = statusKb("VmRSS");

        QElapsedTimer clock;
        clock.start();
        storm(events);
        if (QTest::currentTestFailed())
            return;
        const qint64 elapsed = clock.elapsed();

        // The same as checked all along, said once more the way a user sees it:
        // each box prompts, or holds exactly the lines of one sign of its own section.
        for (const catalogue::Section &section : catalogue::sections()) {
            const QStringList lines = m_window->box(section.number)->lines();
            bool fits = lines == kPrompt;
            for (int n = 1; n <= catalogue::kTileCount && !fits; ++n)
                fits = catalogue::entryOf(n)->section == section.number && lines == linesOf(n);
            QVERIFY2(fits, qPrintable(lines.join(QLatin1Char('/'))));
        }
        // Nothing is decoded twice.
        for (const forms::BoardTile *tile : m_window->form()->findChildren<forms::BoardTile *>())
            QVERIFY2(tile->decodeCount() <= 1, qPrintable(tile->objectName()));

        QCoreApplication::processEvents();
        const qint64 heapAfter = liveHeapBytes();
        QStringList tally;
        for (auto it = m_tally.cbegin(); it != m_tally.cend(); ++it)
            tally << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        qInfo("soak: %d events in %lld ms after %d to warm up; all %d: %s", events, elapsed, kWarmUpEvents,
              m_events, qPrintable(tally.join(QStringLiteral(", "))));
        qInfo("soak: live heap %lld -> %lld bytes (%+lld); VmRSS %lld -> %lld kB; VmHWM %lld kB", heapBefore,
              heapAfter, heapAfter - heapBefore, rssBefore, statusKb("VmRSS"), statusKb("VmHWM"));
        // Qt's offscreen platform keeps some 160 bytes each time a closed
        // window is shown again (Esc, the about box's close button: about
        // 40 kB over the storm), and its caches wobble by tens of kB more;
        // seeds 1 to 6 grew by 33 to 105 kB. Keeping one string per line
        // shown grows it by 700 kB.
        constexpr qint64 kSlack = 256 * 1024;
        QVERIFY2(heapAfter - heapBefore <= kSlack,
                 qPrintable(QStringLiteral("the heap grew by %1 bytes").arg(heapAfter - heapBefore)));

        m_window.reset();
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
