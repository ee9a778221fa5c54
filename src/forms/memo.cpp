#include "memo.h"

#include "form.h"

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
    QFont f = windowFont();
    f.setBold(true);
    setFont(f);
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
