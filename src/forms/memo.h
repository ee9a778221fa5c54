#pragma once

#include <QPlainTextEdit>

namespace forms {

// A read-only multi-line box: the user may select and copy, never edit.
// Every line is stored followed by a line break, so after a fill the text
// ends in an empty last line and the caret stands at the very end.
class Memo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit Memo(QWidget *parent = nullptr);

    void clearLines();
    void appendLine(const QString &line);
    // The stored lines, without the empty one after the final break.
    QStringList lines() const;

protected:
    bool event(QEvent *event) override;
};

} // namespace forms
