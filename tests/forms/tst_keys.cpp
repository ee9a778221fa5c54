// Held keys: a shortcut acts once each time its key goes down, however the
// platform repeats a held key.

#include "forms/keys.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

// A window with three commands and a control that has the focus, and a
// dialog with a control of its own. Keys reach them as the platform's would:
// the focused control is offered each press as a shortcut override first,
// and only a press the window has no shortcut for goes on to the control.
class Keyboard
{
public:
    Keyboard()
    {
        forms::trackHeldKeys();
        for (const auto &[key, repeats] :
             {std::pair{Qt::Key_Escape, false}, {Qt::Key_Home, false}, {Qt::Key_F2, true}}) {
            auto *action = new QAction(&window);
            action->setShortcut(key);
            action->setAutoRepeat(repeats);
            QObject::connect(action, &QAction::triggered, [this] { ++triggered; });
            window.addAction(action);
        }
        focus = new QWidget(&window);
        dialogControl = new QWidget(&dialog);
        run(QStringLiteral("away")); // no key left down by the case before
    }

    // Runs a script of key events, and says for each press whether it ran
    // its command ('1'), did not ('0'), or went to the dialog ('-'). Its
    // words: "+E@760" Esc goes down at 760 ms, "-E@760" it comes up, "~"
    // after the time flags a repeat; E (Esc), H (Home) and R (F2, whose
    // command wants repeats) carry the key's code on the keyboard, e (Esc)
    // none, as events made up without the platform. ">d" and ">w" send what
    // follows to the dialog or the window; "away" says that the application
    // has lost the keyboard, "unblocked" that a modal window over the window
    // has gone.
    QString run(const QString &script)
    {
        static const QRegularExpression word(QStringLiteral("^([+-])([EHRe])@(\\d+)(~?)$"));
        QString acted;
        QWidget *target = focus;
        for (const QString &w : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (w == QLatin1String(">d")) {
                target = dialogControl;
                continue;
            }
            if (w == QLatin1String(">w")) {
                target = focus;
                continue;
            }
            if (w == QLatin1String("away")) {
                QApplicationStateChangeEvent away(Qt::ApplicationInactive);
                QCoreApplication::sendEvent(qApp, &away);
                continue;
            }
            if (w == QLatin1String("unblocked")) {
                QEvent unblocked(QEvent::WindowUnblocked);
                QCoreApplication::sendEvent(&window, &unblocked);
                continue;
            }
            const QRegularExpressionMatch m = word.match(w);
            if (!m.hasMatch()) {
                qWarning("not a word of the script: %s", qPrintable(w));
                return QStringLiteral("?");
            }
            const QChar name = m.captured(2).at(0);
            Key k;
            k.key = name == QLatin1Char('H')   ? Qt::Key_Home
                    : name == QLatin1Char('R') ? Qt::Key_F2
                                               : Qt::Key_Escape;
            k.code = name == QLatin1Char('e') ? 0 : quint32(k.key & 0xff) + 8;
            k.time = m.captured(3).toULongLong();
            k.flagged = !m.captured(4).isEmpty();
            if (m.captured(1) == QLatin1String("-")) {
                send(target, QEvent::KeyRelease, k);
                continue;
            }
            const int before = triggered;
            if (!shortcut(target, k))
                send(target, QEvent::KeyPress, k);
            acted += target == dialogControl ? QLatin1Char('-')
                     : triggered > before    ? QLatin1Char('1')
                                             : QLatin1Char('0');
        }
        return acted;
    }

    QWidget window;
    QWidget dialog;
    QWidget *focus;
    QWidget *dialogControl;
    int triggered = 0;

private:
    struct Key {
        int key;
        quint32 code;
        quint64 time;
        bool flagged;
    };

    // Whether the receiver, or a parent, accepted it.
    static bool send(QWidget *target, QEvent::Type type, const Key &k)
    {
        QKeyEvent event(type, k.key, Qt::NoModifier, k.code, 0, 0, QString(), k.flagged);
        event.setTimestamp(k.time);
        QCoreApplication::sendEvent(target, &event);
        return event.isAccepted();
    }

    // What the shortcut map does with a press: whether it took it.
    bool shortcut(QWidget *target, const Key &k)
    {
        if (send(target, QEvent::ShortcutOverride, k) || target->window() != &window)
            return false;
        const QKeySequence sequence(k.key);
        for (QAction *action : window.actions()) {
            if (action->shortcut() != sequence)
                continue;
            // Qt itself drops the repeats it flags, for a command that wants none.
            if (!k.flagged || action->autoRepeat()) {
                QShortcutEvent event(sequence, 0);
                QCoreApplication::sendEvent(action, &event);
            }
            return true;
        }
        return false;
    }
};

} // namespace

class TestKeys : public QObject
{
    Q_OBJECT

private slots:
    void commandsRunOncePerPress_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("acted");
        struct Row {
            const char *script, *acted, *name;
        };
        // clang-format off
        const Row rows[] = {
            {"+E@100 -E@180 +E@400 -E@470",                                                "11",     "pressed, released, pressed again"},
            {"+E@100 +E@760~ +E@800~ -E@830 +E@900",                                       "1001",   "held on Windows: presses flagged as repeats"},
            {"+E@100 -E@760~ +E@760~ -E@800~ +E@800~ -E@830 +E@900",                       "1001",   "held under X: pairs Qt flagged"},
            {"+E@100 -E@760 +E@760 -E@800 +E@800 -E@830 +E@900",                           "1001",   "held under X: pairs Qt missed"},
            {"+E@100 -E@760~ +E@760~ -E@800 +E@800 -E@840~ +E@840~ -E@860 +E@900",         "10001",  "held under X: pairs flagged and missed in turn"},
            {">d +E@100 >w -E@760 +E@760 +E@800~ -E@830 +E@900",                           "-001",   "down in the dialog, repeating here"},
            {"-E@760 +E@760 -E@800 +E@800 -E@830 +E@900",                                  "001",    "down before the application had the keyboard, X"},
            {"+E@760~ +E@800~ -E@830 +E@900",                                              "001",    "down before the application had the keyboard, Windows"},
            {"+E@100 +H@150 -H@200 -E@300 +H@400",                                         "111",    "another key goes down and up meanwhile"},
            {"+H@100 -H@760 +E@760",                                                       "11",     "another key goes down as one comes up"},
            {"+e@0 -e@0 +e@0 +e@0~ +e@0~ -e@0 +e@0 +e@0",                                  "110011", "made up without the platform: no key code, no time"},
            {"+E@100 +E@900",                                                              "10",     "a second press without a release between"},
            {"+E@100 away +E@900",                                                         "11",     "the application lost the keyboard, and the release"},
            {"+E@100 unblocked +E@900",                                                    "11",     "the release went to a window a modal one blocked"},
            {">d +E@100 unblocked >w -E@760 +E@760 -E@800~ +E@800~ +E@830~ -E@850 +E@900", "-0001",  "held on as the modal one goes"},
            {">d +E@100 -E@760 unblocked >w +E@760 -E@850 +E@900",                         "-01",    "the modal one goes between a repeat's release and its press"},
            {"+R@100 +R@760~ -R@800 +R@800 -R@900 +R@950",                                 "1111",   "a command that wants repeats"},
        };
        // clang-format on
        for (const Row &row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.script) << QString::fromLatin1(row.acted);
    }

    void commandsRunOncePerPress()
    {
        QFETCH(QString, script);
        QFETCH(QString, acted);
        Keyboard keyboard;
        QCOMPARE(keyboard.run(script), acted);
    }

    // A button held down by Space or Enter clicks once, however the key repeats.
    void heldButtonClicksOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("unflagged"); // X's repeats as Qt often sees them
        QTest::newRow("Space, X") << int(Qt::Key_Space) << true;
        QTest::newRow("Space, Windows") << int(Qt::Key_Space) << false;
        QTest::newRow("Enter, X") << int(Qt::Key_Return) << true;
        QTest::newRow("Enter, Windows") << int(Qt::Key_Return) << false;
    }
    void heldButtonClicksOnce()
    {
        QFETCH(int, key);
        QFETCH(bool, unflagged);
        forms::trackHeldKeys();
        QDialog dialog;
        auto *button = new QPushButton(QStringLiteral("OK"), &dialog);
        dialog.show();
        button->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        const auto send = [&](QEvent::Type type, quint64 time, bool flagged) {
            QKeyEvent event(type, key, Qt::NoModifier, 65, 0, 0, QString(), flagged);
            event.setTimestamp(time);
            QApplication::sendEvent(button, &event);
        };
        send(QEvent::KeyPress, 100, false);
        for (quint64 t = 600; t < 800; t += 40) {
            if (unflagged)
                send(QEvent::KeyRelease, t, false);
            send(QEvent::KeyPress, t, !unflagged);
        }
        send(QEvent::KeyRelease, 830, false);
        QCOMPARE(clicks, 1);
    }

    // With a screen reader listening, the press goes to it first and the
    // button gets a copy without a time; it is the same press, and clicks.
    void aScreenReadersCopyIsThePress_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void aScreenReadersCopyIsThePress()
    {
        QFETCH(int, key);
        forms::trackHeldKeys();
        QDialog dialog;
        auto *button = new QPushButton(QStringLiteral("OK"), &dialog);
        QObject reader; // where the original goes: the tracker sees it, the button does not
        dialog.show();
        button->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        const auto send = [&](QObject *to, QEvent::Type type, quint64 time) {
            QKeyEvent event(type, key, Qt::NoModifier, 65, 0, 0, QString(), false);
            event.setTimestamp(time);
            QApplication::sendEvent(to, &event);
        };
        send(&reader, QEvent::KeyPress, 1000);
        send(button, QEvent::KeyPress, 0);
        send(&reader, QEvent::KeyRelease, 1080);
        send(button, QEvent::KeyRelease, 0);
        QCOMPARE(clicks, 1);
    }

    // Whoever handles a press on its way (the control, then its parent)
    // hears the same of it: new, or held.
    void aPressIsJudgedOnceOnItsWay()
    {
        Keyboard keyboard;
        QList<bool> seen;
        struct Watcher : QObject {
            QList<bool> *seen;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::KeyPress)
                    *seen << forms::isNewPress(*static_cast<QKeyEvent *>(event));
                return false;
            }
        } watcher;
        watcher.seen = &seen;
        keyboard.dialogControl->installEventFilter(&watcher);
        keyboard.dialog.installEventFilter(&watcher);
        QCOMPARE(keyboard.run(">d +E@100 -E@760 +E@760"), QStringLiteral("--"));
        QCOMPARE(seen, QList<bool>({true, true, false, false}));
    }
};

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
