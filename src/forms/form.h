#pragma once

#include <QWidget>

#include <optional>

class QKeyEvent;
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

    // A form with an owner is a dialog of the owner's: it stays above it,
    // goes with it when it is minimised and has no taskbar entry of its own.
    explicit Form(Border border, QWidget *owner = nullptr);

    // The area below the menu bar, where controls are placed.
    QWidget *client() const { return m_client; }
    void setClientSize(QSize size);
    // The bar's menus must be in it already: access keys are underlined
    // only while the keyboard drives them.
    void setMenuBar(QMenuBar *menuBar);
    // The designed place of the window's outer top-left corner, frame
    // included, used unchanged: neither centred nor pulled onto the screen.
    // Where there is no frame it is the client area's corner.
    void placeFrameAt(QPoint topLeft);

    void setVisible(bool visible) override;

    // Shows the window modally and returns once it is hidden again. Does
    // nothing if the window is already showing.
    void showModal();
    // The same, once the event being handled is done: whoever asked (a key,
    // a menu, an accessibility client over the bus) is not kept waiting
    // until the window closes.
    void showModalLater();

    // Whether one of the window's menu commands has this key as its shortcut:
    // such keys belong to the menu even where the focused control has a use for them.
    bool claimsKey(QKeyCombination key) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Border m_border;
    QWidget *m_client;
    std::optional<QPoint> m_framePlace;
};

// Menu captions with the access keys the platform gives them: each caption,
// in order, takes the first of its letters that no earlier one has taken
// (in either case); one with no free letter gets none. A literal '&' is
// doubled so it stays visible.
QStringList withAccessKeys(const QStringList &captions);

// The window font of the platform's forms: "MS Sans Serif", 11 pixels, or its stand-in.
QFont windowFont();

// Registers stand-ins for a designed face, for where it is not installed:
// on Windows its nearest face there, then the stand-ins that Linux has.
void substituteFace(const QString &face, const QString &windowsFace, const QStringList &standIns);

// Registers stand-ins for the window font, settles which face windowFont()
// asks for, and makes it the application's default font. Before any control
// asks for the window font.
void installFontSubstitutes();

} // namespace forms
