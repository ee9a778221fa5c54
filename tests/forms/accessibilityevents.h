#pragma once

// The accessibility events a platform's bridge would get, recorded as they
// come, for the tests of what the controls tell a screen reader. The bridge
// must be active: on Linux run the test through tests/atspi/qtest.sh.

#include <QAccessible>
#include <QWidget>
#include <QtTest>

#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace accessibility {

// One event as the bridge saw it when it came.
struct Seen {
    QAccessible::Event type;
    QObject *object;
    QAccessible::Role role;
    QString name;
    QVariant value; // a value change's
};

inline std::vector<Seen> seen;

inline void record(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    Seen s{event->type(),
           event->object(),
           iface ? iface->role() : QAccessible::NoRole,
           iface ? iface->text(QAccessible::Name) : QString(),
           {}};
    if (event->type() == QAccessible::ValueChanged)
        s.value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
    seen.push_back(s);
}

// The platform's bridge switches on as a reader first asks: on Linux the
// session's accessibility bus asks for it, on Windows a reader's first
// request to a window does.
inline bool activate()
{
#ifdef Q_OS_WIN
    QWidget asked;
    asked.show();
    if (!QTest::qWaitForWindowExposed(&asked))
        return false;
    SendMessageW(HWND(asked.winId()), WM_GETOBJECT, 0, LPARAM(OBJID_CLIENT));
#endif
    return QTest::qWaitFor([] { return QAccessible::isActive(); });
}

// Records from now on, and forgets what came before.
inline void listen()
{
    QAccessible::installUpdateHandler(record);
    seen.clear();
}

inline void stopListening()
{
    QAccessible::installUpdateHandler(nullptr);
}

// What the announcer's notices said, in order: the text of each showing.
inline QStringList announced()
{
    QStringList texts;
    for (const Seen &s : seen)
        if (s.role == QAccessible::Notification && s.type == QAccessible::ObjectShow)
            texts << s.name;
    return texts;
}

// A test of what reaches the bridge: it starts the bridge, and records each
// test function's events from its start.
class EventsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(activate(), "no accessibility bridge is active: run on Linux through tests/atspi/qtest.sh");
    }
    void init() { listen(); }
    void cleanup() { stopListening(); }
};

} // namespace accessibility
