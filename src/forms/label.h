#pragma once

#include <QLabel>

namespace forms {

// Static text that sizes itself to its text when it is first shown: a window
// created hidden does not load its faces at start-up, only when it is opened.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(const QString &text, QWidget *parent = nullptr) : QLabel(text, parent) {}

protected:
    bool event(QEvent *event) override;

private:
    bool m_sized = false;
};

} // namespace forms
