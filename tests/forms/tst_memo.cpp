// The memo on its own: lines in and out, read-only but selectable and
// copyable, wrapped at its width under a vertical scroll bar, and the keys
// it leaves to a form's menu commands.

#include "forms/form.h"
#include "forms/memo.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

namespace {

const QString kLong =
    QStringLiteral("Движение всех механических транспортных средств запрещено на этом участке");

// A memo in a window of its own.
struct Boxed {
    QWidget window;
    forms::Memo *memo = new forms::Memo(&window);

    explicit Boxed(int width = 240, int height = 100)
    {
        window.resize(width + 20, height + 20);
        memo->setGeometry(10, 10, width, height);
    }
    bool show()
    {
        window.show();
        window.activateWindow();
        memo->setFocus();
        return QTest::qWaitForWindowActive(&window) && memo->hasFocus();
    }
    void fill(const QStringList &lines)
    {
        for (const QString &line : lines)
            memo->appendLine(line);
    }
    QWindow *handle() const { return window.windowHandle(); }
};

// The wrapped lines of the whole text, and the widest of them.
int visualLines(const forms::Memo &memo)
{
    int lines = 0;
    for (QTextBlock b = memo.document()->firstBlock(); b.isValid(); b = b.next())
        lines += b.layout()->lineCount();
    return lines;
}
qreal widestLine(const forms::Memo &memo)
{
    qreal widest = 0;
    for (QTextBlock b = memo.document()->firstBlock(); b.isValid(); b = b.next())
        for (int i = 0; i < b.layout()->lineCount(); ++i)
            widest = std::max(widest, b.layout()->lineAt(i).naturalTextWidth());
    return widest;
}

} // namespace

class TestMemo : public QObject
{
    Q_OBJECT

private slots:
    void linesInAndOut_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("none") << QStringList();
        QTest::newRow("one") << QStringList{"Описание знака!!!"};
        QTest::newRow("several") << QStringList{"(Рис. 1.1) Переезд", "со шлагбаумом", "и без"};
        QTest::newRow("an empty line between") << QStringList{"a", "", "b"};
        QTest::newRow("an empty last line") << QStringList{"a", ""};
        QTest::newRow("only an empty line") << QStringList{""};
        QTest::newRow("spaces kept") << QStringList{"  by  the  edges  "};
    }
    // Each line stored with its break after it, the caret at the very end;
    // cleared, nothing of it comes back.
    void linesInAndOut()
    {
        QFETCH(QStringList, lines);
        forms::Memo memo;
        memo.appendLine(QStringLiteral("before"));
        memo.clearLines();
        QCOMPARE(memo.lines(), QStringList());
        QCOMPARE(memo.toPlainText(), QString());

        for (const QString &line : lines)
            memo.appendLine(line);
        QCOMPARE(memo.lines(), lines);
        QString text;
        for (const QString &line : lines)
            text += line + QLatin1Char('\n');
        QCOMPARE(memo.toPlainText(), text);
        QCOMPARE(memo.textCursor().position(), memo.document()->characterCount() - 1);
        QVERIFY(!memo.textCursor().hasSelection());

        // Wherever the caret was put, the next line goes at the end and the caret after it.
        memo.moveCursor(QTextCursor::Start);
        memo.appendLine(QStringLiteral("last"));
        QCOMPARE(memo.lines(), lines + QStringList{"last"});
        QCOMPARE(memo.textCursor().position(), memo.document()->characterCount() - 1);
    }

    // A fill longer than the box leaves its end in view.
    void theLastLineIsInView()
    {
        Boxed b;
        QVERIFY(b.show());
        for (int i = 0; i < 30; ++i)
            b.memo->appendLine(QStringLiteral("line %1").arg(i));
        QScrollBar *bar = b.memo->verticalScrollBar();
        QVERIFY(bar->value() > 0);
        QVERIFY(b.memo->viewport()->rect().contains(b.memo->cursorRect()));
        QTextCursor lastLine(b.memo->document()->findBlockByNumber(29));
        QVERIFY(b.memo->viewport()->rect().contains(b.memo->cursorRect(lastLine)));
        b.memo->clearLines();
        QCOMPARE(bar->maximum(), 0);
    }

    // No key, click or command of the user's changes the text; the
    // selection and the copy work from the keyboard and the mouse.
    void readOnlyButSelectableAndCopyable()
    {
        Boxed b;
        b.fill({"first line", "second line"});
        QVERIFY(b.show());
        const QString text = b.memo->toPlainText();
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        b.memo->moveCursor(QTextCursor::Start);
        for (Qt::Key key : {Qt::Key_X, Qt::Key_Y, Qt::Key_Z})
            QTest::keyClick(b.handle(), key);
        for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Space})
            QTest::keyClick(b.handle(), key);
        for (Qt::Key key : {Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_Y})
            QTest::keyClick(b.handle(), key, Qt::ControlModifier);
        QTest::keyClick(b.handle(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(b.memo->toPlainText(), text);
        QVERIFY(b.memo->hasFocus());

        // Shift+End from the start takes the first line, Ctrl+C copies it.
        b.memo->moveCursor(QTextCursor::Start);
        QTest::keyClick(b.handle(), Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(b.memo->textCursor().selectedText(), QStringLiteral("first line"));
        QTest::keyClick(b.handle(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("first line"));
        QTest::keyClick(b.handle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(b.handle(), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), text);

        // A double click takes a word.
        QTextCursor onSecond(b.memo->document()->findBlockByNumber(1));
        onSecond.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
        const QPoint at = b.memo->cursorRect(onSecond).center();
        QTest::mouseDClick(b.memo->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(b.memo->textCursor().selectedText(), QStringLiteral("second"));
        QCOMPARE(b.memo->toPlainText(), text);

        // Its own menu offers to copy and to select, nothing that edits.
        std::unique_ptr<QMenu> menu(b.memo->createStandardContextMenu());
        QStringList offered;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                offered << action->objectName();
        QVERIFY2(offered.contains("edit-copy") && offered.contains("select-all"),
                 qPrintable(offered.join(',')));
        for (const char *edit : {"edit-cut", "edit-paste", "edit-delete", "edit-undo", "edit-redo"})
            QVERIFY2(!offered.contains(QLatin1String(edit)), edit);
    }

    // A click gives it the focus, as Tab does.
    void takesTheFocusByClickAndByTab()
    {
        Boxed b;
        b.fill({"text"});
        auto *other = new QWidget(&b.window);
        other->setFocusPolicy(Qt::StrongFocus);
        QVERIFY(b.show());
        other->setFocus();
        QTest::mouseClick(b.memo->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY(b.memo->hasFocus());
        other->setFocus();
        QTest::keyClick(b.handle(), Qt::Key_Tab);
        QVERIFY(b.memo->hasFocus());
    }

    // Lines wrap at the box's width, words whole where they fit and split
    // where one is wider than the box; there is no horizontal scroll bar,
    // and the vertical one is there even with nothing to scroll.
    void wrapsAtItsWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("words") << kLong;
        QTest::newRow("one long word") << QString(kLong).remove(QLatin1Char(' '));
    }
    void wrapsAtItsWidth()
    {
        QFETCH(QString, text);
        Boxed b(160, 100);
        b.memo->appendLine(text);
        QVERIFY(b.show());
        QVERIFY(b.memo->verticalScrollBar()->isVisible());
        QVERIFY(!b.memo->horizontalScrollBar()->isVisible());
        QCOMPARE(b.memo->horizontalScrollBar()->maximum(), 0);
        const int wide = visualLines(*b.memo);
        QVERIFY2(wide > 1, qPrintable(QString::number(wide)));
        QVERIFY(widestLine(*b.memo) <= b.memo->viewport()->width());

        // Where a word ended a line, it is whole.
        if (text.contains(QLatin1Char(' '))) {
            const QTextBlock block = b.memo->document()->firstBlock();
            for (int i = 0; i + 1 < block.layout()->lineCount(); ++i) {
                const QTextLine line = block.layout()->lineAt(i);
                const int end = line.textStart() + line.textLength();
                QVERIFY2(text.at(end - 1) == QLatin1Char(' '), qPrintable(text.left(end)));
            }
        }

        b.memo->resize(90, 100);
        QCoreApplication::processEvents();
        QVERIFY(visualLines(*b.memo) > wide);
        QVERIFY(widestLine(*b.memo) <= b.memo->viewport()->width());
        QCOMPARE(b.memo->horizontalScrollBar()->maximum(), 0);
    }

    void anEmptyBoxStillHasItsScrollBar()
    {
        Boxed b;
        QVERIFY(b.show());
        QVERIFY(b.memo->verticalScrollBar()->isVisible());
        QCOMPARE(b.memo->verticalScrollBar()->maximum(), 0);
        QVERIFY(!b.memo->horizontalScrollBar()->isVisible());
    }

    // Its face and size are its window's, and follow it when it takes
    // another; only the weight is its own.
    void writesInItsWindowsFontInBold()
    {
        Boxed b;
        for (int size : {11, 9}) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(size);
            b.window.setFont(font);
            font.setBold(true);
            QCOMPARE(b.memo->font(), font);
            QVERIFY(QFontInfo(b.memo->font()).bold());
        }
    }

    // The keys a form's menu command has as shortcuts are the command's,
    // even where the box has a use for them (it has, for Home, once it is
    // made editable); every other key stays the box's. The caret starts in
    // the middle of the second line.
    void keysOfAFormsCommands_data()
    {
        QTest::addColumn<bool>("inForm"); // or in a plain window, with the same command
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("commanded");
        QTest::addColumn<int>("caret"); // where it goes in the second line; -1 stays, -2 the very start
        const Qt::KeyboardModifiers none, keypad = Qt::KeypadModifier, ctrl = Qt::ControlModifier;
        // clang-format off
        QTest::newRow("Home")                       << true  << false << true  << int(Qt::Key_Home) << none   << true  << -1;
        QTest::newRow("keypad Home")                << true  << false << true  << int(Qt::Key_Home) << keypad << true  << -1;
        QTest::newRow("Home, editable")             << true  << true  << true  << int(Qt::Key_Home) << none   << true  << -1;
        QTest::newRow("keypad Home, editable")      << true  << true  << true  << int(Qt::Key_Home) << keypad << true  << -1;
        QTest::newRow("Home, command disabled")     << true  << true  << false << int(Qt::Key_Home) << none   << false << 0;
        QTest::newRow("Home, editable, no form")    << false << true  << true  << int(Qt::Key_Home) << none   << false << 0;
        QTest::newRow("End, no command's")          << true  << false << true  << int(Qt::Key_End)  << none   << false << 11;
        QTest::newRow("Ctrl+Home, no command's")    << true  << true  << true  << int(Qt::Key_Home) << ctrl   << false << -2;
        // clang-format on
    }
    void keysOfAFormsCommands()
    {
        QFETCH(bool, inForm);
        QFETCH(bool, editable);
        QFETCH(bool, enabled);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, commanded);
        QFETCH(int, caret);
        std::unique_ptr<QWidget> window;
        QWidget *client = nullptr;
        if (inForm) {
            auto form = std::make_unique<forms::Form>(forms::Form::Border::Single);
            form->setClientSize(QSize(200, 100));
            client = form->client();
            window = std::move(form);
        } else {
            window = std::make_unique<QWidget>();
            window->resize(200, 100);
            client = window.get();
        }
        auto *memo = new forms::Memo(client);
        memo->setGeometry(0, 0, 200, 100);
        memo->appendLine(QStringLiteral("first line"));
        memo->appendLine(QStringLiteral("second line"));
        if (editable)
            memo->setTextInteractionFlags(Qt::TextEditorInteraction);
        auto *command = new QAction(window.get());
        command->setShortcut(Qt::Key_Home);
        command->setEnabled(enabled);
        window->addAction(command);
        QSignalSpy triggered(command, &QAction::triggered);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        memo->setFocus();

        const int lineStart = memo->document()->findBlockByNumber(1).position();
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(lineStart + 4);
        memo->setTextCursor(cursor);
        QTest::keyClick(window->windowHandle(), Qt::Key(key), modifiers);
        QCOMPARE(triggered.size(), commanded ? 1 : 0);
        const int expected = caret == -1 ? lineStart + 4 : caret == -2 ? 0 : lineStart + caret;
        QCOMPARE(memo->textCursor().position(), expected);
        QVERIFY(memo->hasFocus());
        QCOMPARE(memo->lines(), (QStringList{"first line", "second line"}));
    }
};

QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
