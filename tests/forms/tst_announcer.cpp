// The announcer through Qt's accessibility events, as a screen reader's
// bridge receives them: what is shown, named and said, and what is left alone.

#include "forms/announcer.h"

#include "accessibilityevents.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using accessibility::Seen;
using accessibility::seen;

std::vector<Seen> ofNotices()
{
    std::vector<Seen> found;
    for (const Seen &s : seen)
        if (s.role == QAccessible::Notification)
            found.push_back(s);
    return found;
}

// A window with a field that has the focus and a button with a description of its own.
struct Window {
    QWidget window;
    QLineEdit *field = new QLineEdit(&window);
    QPushButton *button = new QPushButton(QStringLiteral("OK"), &window);

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(button);
        button->setAccessibleDescription(QStringLiteral("its own"));
        window.show();
        field->setFocus();
    }
};

} // namespace

class TestAnnouncer : public accessibility::EventsTest
{
    Q_OBJECT
private slots:
    void aNoticeOfTheWindowShowsWithTheText()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        seen.clear();
        forms::announce(w.button, QStringLiteral("Найдено: 12"));

        const std::vector<Seen> notices = ofNotices();
        QCOMPARE(notices.size(), 2u);
        // Named before it shows, so that a reader that keeps names reads the new one.
        QCOMPARE(notices[0].type, QAccessible::NameChanged);
        QCOMPARE(notices[1].type, QAccessible::ObjectShow);
        QCOMPARE(notices[1].name, QStringLiteral("Найдено: 12"));
        QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(notices[1].object);
        QVERIFY(notice && notice->isValid());
        QCOMPARE(notice->parent(), QAccessible::queryAccessibleInterface(qApp));
        QCOMPARE(notice->window(), w.window.windowHandle());
        QVERIFY(!notice->state().invisible);
        QVERIFY(!notice->state().focusable);

        // The focus and the controls' own texts stay as they were.
        QCOMPARE(w.window.focusWidget(), w.field);
        QCOMPARE(w.button->accessibleDescription(), QStringLiteral("its own"));
        QCOMPARE(w.field->accessibleName(), QString());
        for (const Seen &s : seen)
            QVERIFY2(s.type != QAccessible::Focus && s.type != QAccessible::DescriptionChanged,
                     qPrintable(QString::number(s.type, 16)));

#ifdef Q_OS_WIN
        // What UI Automation raises as a notification: a string on the focused field.
        const auto said = std::find_if(seen.begin(), seen.end(),
                                       [](const Seen &s) { return s.type == QAccessible::ValueChanged; });
        QVERIFY(said != seen.end());
        QCOMPARE(said->object, w.field);
        QCOMPARE(said->value, QVariant(QStringLiteral("Найдено: 12")));
#else
        // The AT-SPI bridge would take it for a broken value control.
        for (const Seen &s : seen)
            QVERIFY(s.type != QAccessible::ValueChanged);
#endif
    }

    // The same text twice is said twice: each announcement hides the notice, then shows it anew.
    void eachAnnouncementShowsTheNoticeAnew()
    {
        Window w;
        Window other;
        forms::announce(w.field, QStringLiteral("Ничего не найдено"));
        seen.clear();
        forms::announce(w.button, QStringLiteral("Ничего не найдено"));
        std::vector<Seen> notices = ofNotices();
        QCOMPARE(notices.size(), 3u);
        QCOMPARE(notices[0].type, QAccessible::ObjectHide);
        QCOMPARE(notices[1].type, QAccessible::NameChanged);
        QCOMPARE(notices[2].type, QAccessible::ObjectShow);
        QCOMPARE(notices[2].name, QStringLiteral("Ничего не найдено"));
        QObject *first = notices[2].object;
        QCOMPARE(notices[0].object, first);

        // One notice for each window, kept: its text is the last one said.
        seen.clear();
        forms::announce(other.field, QStringLiteral("3 из 8"));
        notices = ofNotices();
        QCOMPARE(notices.size(), 2u);
        QVERIFY(notices[1].object != first);
        QCOMPARE(QAccessible::queryAccessibleInterface(first)->text(QAccessible::Name),
                 QStringLiteral("Ничего не найдено"));
        QCOMPARE(w.window.findChildren<QObject *>(QStringLiteral("qt_announcer")).size(), 1);
    }

    void nothingIsSaidWithoutTextOrReader()
    {
        Window w;
        seen.clear();
        forms::announce(w.field, QString());
        forms::announce(nullptr, QStringLiteral("x"));
        QVERIFY(seen.empty());
        QVERIFY(w.window.findChildren<QObject *>(QStringLiteral("qt_announcer")).isEmpty());
    }

    void placeText()
    {
        QCOMPARE(forms::placeText(0, 8), QStringLiteral("1 из 8"));
        QCOMPARE(forms::placeText(34, 35), QStringLiteral("35 из 35"));
    }
};

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
