#pragma once

#include "forms/windowfont.h"

#include <QWidget>

#include <optional>

class QDialog;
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
    // included: neither centred nor pulled onto the screen, so long as the
    // window fits there on its screen's available area. Where it would reach
    // past the area's right or bottom edge it is moved just enough. Where
    // there is no frame it is the client area's corner.
    void placeFrameAt(QPoint topLeft);

    // Shown for the first time, the window first takes a stand-in for the
    // window font in which its page controls keep their pages' room, if its
    // own does not; then, if it is the first window shown and does not fit
    // its screen at the screen's scale, the largest scale at which it does;
    // then its place.
    void setVisible(bool visible) override;

    // Shows the window modally and returns once it is hidden again. Does
    // nothing if the window is already showing.
    void showModal();
    // The same, once the event being handled is done: whoever asked (a key,
    // a menu, an accessibility client over the bus) is not kept waiting
    // until the window closes.
    void showModalLater();

    // Whether one of the window's commands (its menus', its own, or its
    // controls', as the page control's page keys) has this key as its
    // shortcut: such keys belong to the command even where the focused
    // control has a use for them. Its dialogs' commands are theirs.
    bool claimsKey(QKeyCombination key) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitFont();
    void fitScreen();
    void settlePlace();

    Border m_border;
    QWidget *m_client;
    std::optional<QPoint> m_framePlace;
    // Until the frame is known, the place is settled again whenever the window moves.
    bool m_settling = false;
};

// A dialog with the platform's dialog frame: a caption and a close button,
// nothing to minimise or maximise; in the window font.
void frameDialog(QDialog &dialog, const QString &name, const QString &title);

// Menu captions with the access keys the platform gives them: each caption,
// in order, takes the first of its letters that no earlier one has taken
// (in either case); one with no free letter gets none. A literal '&' is
// doubled so it stays visible.
QStringList withAccessKeys(const QStringList &captions);
// The same for a window's buttons and labels, in their order on it.
void giveAccessKeys(const QList<QWidget *> &controls);

} // namespace forms
