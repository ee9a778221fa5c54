#pragma once

// The windows as start-up makes them, for the window tests, with a shell that
// records instead of opening: the controls found by their designer's names,
// and clicks delivered where a user's land.

#include "app/startup.h"
#include "catalogue/catalogue.h"
#include "forms/board.h"
#include "forms/memo.h"
#include "forms/pagecontrol.h"
#include "modal.h"
#include "support.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

namespace support {

class Window
{
public:
    Window() : m_windows(makeWindows(m_shell)) {}

    // What the commands asked the desktop to open.
    RecordingShell &shell() { return m_shell; }

    TForm1 *form() const { return m_windows.main.get(); }
    TForm2 *about() const { return m_windows.about.get(); }
    QWindow *handle() const { return form()->windowHandle(); }

    // Shows the main window as start-up does; false unless it gets the
    // keyboard, with the about box still hidden.
    bool show() const
    {
        form()->show();
        return QTest::qWaitForWindowActive(form()) && about()->isHidden();
    }

    // The main window's own controls, by name: the about box's live in its
    // object tree too, under names of their own (Image1 and Label1 among them).
    // A control that is not there ends the test naming it, rather than as a
    // null pointer somewhere later.
    template <typename T> T *find(const QString &name) const
    {
        for (T *found : form()->findChildren<T *>(name))
            if (!inAbout(found))
                return found;
        return missing<T>(name, "the main window");
    }
    template <typename T> T *inAbout(const QString &name) const
    {
        if (T *found = about()->findChild<T *>(name))
            return found;
        return missing<T>(name, "the about box");
    }

    forms::PageControl *pages() const { return find<forms::PageControl>(QStringLiteral("PageControl1")); }
    QMenuBar *menuBar() const { return find<QMenuBar>(QStringLiteral("MainMenu1")); }
    QAction *action(const char *name) const { return find<QAction>(QLatin1String(name)); }
    // Section N's page, TabSheetN, and what lies on it.
    QWidget *page(int section) const { return find<QWidget>(QStringLiteral("TabSheet%1").arg(section)); }
    forms::Memo *box(int section) const { return onPage<forms::Memo>(section); }
    forms::Board *board(int section) const { return onPage<forms::Board>(section); }
    forms::Memo *memo(int n) const { return find<forms::Memo>(QStringLiteral("Memo%1").arg(n)); }
    forms::BoardTile *tile(int n) const { return find<forms::BoardTile>(QStringLiteral("Image%1").arg(n)); }
    forms::BoardLabel *label(int n) const
    {
        return find<forms::BoardLabel>(QStringLiteral("Label%1").arg(n));
    }
    QPushButton *okButton() const { return inAbout<QPushButton>(QStringLiteral("BitBtn1")); }

    // What every box shows, section by section.
    QList<QStringList> allBoxes() const
    {
        QList<QStringList> boxes;
        for (int section = 1; section <= catalogue::kSectionCount; ++section)
            boxes << box(section)->lines();
        return boxes;
    }

    void showPageOf(int tile) const
    {
        pages()->setCurrentIndex(catalogue::entryOf(tile)->section - 1);
        QCoreApplication::processEvents();
    }

    // Presses F6 in the main window and runs `whileOpen` inside the about
    // box's modal loop, once the box is up and has the keyboard, as a user
    // would act. Whatever it leaves open is closed afterwards, so a fault
    // fails the test instead of hanging it. False if the box never opened.
    bool withAboutBoxOpen(const std::function<void()> &whileOpen) const
    {
        return pressAndRunWhileOpen(handle(), Qt::Key_F6, about(), [&] {
            if (QTest::qWaitFor([this] { return QApplication::activeWindow() == about(); }))
                whileOpen();
            about()->hide();
        });
    }

    // Presses `key` in the main window and runs `whileOpen` in the modal
    // dialog that `dialog()` finds, once it is up and has the keyboard (it
    // may open inside the press, or once the press is done); closes it
    // afterwards, so that a fault fails the test instead of hanging it.
    // False unless it opened and has closed again.
    template <typename Dialog>
    bool withDialogOpen(QKeyCombination key, const std::function<Dialog *()> &dialog,
                        const std::function<void(Dialog &)> &whileOpen) const
    {
        bool ran = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, form(), [&] {
            Dialog *open = dialog();
            if (!open || !open->isVisible())
                return;
            poll.stop();
            // As a user would, act once the dialog is up and has the keyboard.
            ran = QTest::qWaitForWindowActive(open) && QApplication::activeModalWidget() == open;
            if (ran)
                whileOpen(*open);
            if (open->isVisible())
                open->reject();
        });
        poll.start();
        QTest::keyClick(handle(), key.key(), key.keyboardModifiers());
        return QTest::qWaitFor([&] { return ran && !(dialog() && dialog()->isVisible()); }, 10000) && ran;
    }

    // A click as the window system delivers it: to whatever lies on top at
    // that place of `on`.
    void clickAt(const QWidget *on, QPoint pos, Qt::MouseButton button = Qt::LeftButton) const
    {
        QTest::mouseClick(handle(), button, {}, on->mapTo(form(), pos));
    }

private:
    template <typename T> [[noreturn]] static T *missing(const QString &name, const char *where)
    {
        qFatal("%s has no %s named \"%s\"", where, T::staticMetaObject.className(), qPrintable(name));
    }
    template <typename T> T *onPage(int section) const
    {
        if (T *found = page(section)->template findChild<T *>())
            return found;
        return missing<T>(QString(), qPrintable(QStringLiteral("page %1").arg(section)));
    }

    bool inAbout(const QObject *object) const
    {
        for (; object; object = object->parent())
            if (object == about())
                return true;
        return false;
    }

    RecordingShell m_shell;
    Windows m_windows;
};

// The window tests' base: each case gets the windows fresh, shown as
// start-up shows them, and none outlives its case.
class WindowTest : public QObject
{
    Q_OBJECT

protected:
    std::optional<Window> m_window;

private slots:
    void init()
    {
        m_window.emplace();
        QVERIFY(m_window->show());
    }
    void cleanup() { m_window.reset(); }
};

} // namespace support
