#pragma once

#include <QWidget>

class QMenuBar;

namespace forms {

// A top-level window whose controls sit at fixed places in its client area.
class Form : public QWidget
{
    Q_OBJECT
public:
    enum class Border {
        Single,   // fixed size; minimize and close, no maximize
        Sizeable, // resizable frame; close button only
    };

    explicit Form(Border border, QWidget *parent = nullptr);

    // The area below the menu bar, where controls are placed.
    QWidget *client() const { return m_client; }
    void setClientSize(QSize size);
    void setMenuBar(QMenuBar *menuBar);

    // Shows the window modally and returns once it is hidden again.
    void showModal();

    // Whether one of the window's menu commands has this key as its shortcut:
    // such keys belong to the menu even where the focused control has a use for them.
    bool claimsKey(QKeyCombination key) const;

private:
    Border m_border;
    QWidget *m_client;
};

// The window font of the platform's forms: "MS Sans Serif", 11 pixels, or its stand-in.
QFont windowFont();

// Registers stand-ins for the designer's fonts that this platform lacks.
void installFontSubstitutes();

} // namespace forms
