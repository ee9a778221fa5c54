#include "form.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFont>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>

namespace forms {

Form::Form(Border border, QWidget *parent) : QWidget(parent), m_border(border), m_client(new QWidget(this))
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (border == Border::Single)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFont(windowFont());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_client);
    // Controls keep their designed places whatever the frame does.
    layout->setSizeConstraint(border == Border::Single ? QLayout::SetFixedSize
                                                       : QLayout::SetDefaultConstraint);
}

void Form::setClientSize(QSize size)
{
    if (m_border == Border::Single) {
        m_client->setFixedSize(size);
    } else {
        m_client->setMinimumSize(0, 0);
        resize(size);
    }
}

void Form::setMenuBar(QMenuBar *menuBar)
{
    layout()->setMenuBar(menuBar);
}

void Form::showModal()
{
    // Whoever had the keyboard gets it back afterwards: without a window
    // manager to hand it on, it would otherwise go nowhere.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    // Hiding the window, by any means, ends the modal loop.
    struct HideWatcher : QObject {
        QEventLoop *loop;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Hide)
                loop->quit();
            return false;
        }
    } watcher;
    watcher.loop = &loop;
    installEventFilter(&watcher);
    loop.exec();
    removeEventFilter(&watcher);
    if (previous && previous != this && previous->isVisible())
        previous->activateWindow();
}

bool Form::claimsKey(QKeyCombination key) const
{
    // The shortcut map takes a keypad key for its main-block twin (Home on the
    // keypad with Num Lock off), so the claim must too.
    const QKeySequence sequence(key);
    const QKeySequence mainBlock(QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key()));
    for (const QAction *action : findChildren<QAction *>()) {
        if (action->isEnabled() && (action->shortcut() == sequence || action->shortcut() == mainBlock))
            return true;
    }
    return false;
}

QFont windowFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    // Full hinting keeps the stand-ins as narrow and crisp as the bitmap face
    // the layouts were designed with: labels fit their places to the pixel.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void installFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // The about box's faces: a bold serif for the title lines, a chancery italic for the rest.
    QFont::insertSubstitutions(QStringLiteral("MS Mincho"),
                               {QStringLiteral("PT Serif"), QStringLiteral("Liberation Serif")});
    QFont::insertSubstitutions(QStringLiteral("Monotype Corsiva"),
                               {QStringLiteral("Z003"), QStringLiteral("PT Serif")});
}

} // namespace forms
