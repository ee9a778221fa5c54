#include "forms/memo.h"

#include "forms/form.h"

#include <QFont>
#include <QKeyEvent>
#include <QTextBlock>

namespace forms {

Memo::Memo(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Read-only boxes still get a caret, so the text can be selected from the keyboard.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUndoRedoEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
    // Only the weight is the box's own: its face and size are the window's,
    // and follow it when it takes another.
    QFont bold;
    bold.setBold(true);
    setFont(bold);
}

void Memo::clearLines()
{
    clear();
}

void Memo::appendLine(const QString &line)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(line + QLatin1Char('\n'));
    setTextCursor(cursor);
}

bool Memo::event(QEvent *event)
{
    // Home, Insert and the like would otherwise move the caret instead of
    // reaching the window's menu.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (const auto *form = qobject_cast<const Form *>(window());
            form && form->claimsKey(key->keyCombination())) {
            event->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

QStringList Memo::lines() const
{
    QStringList result;
    for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next())
        result << b.text();
    // The break after the last line leaves one empty block behind it.
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

} // namespace forms
