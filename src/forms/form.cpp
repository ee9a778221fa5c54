#include "form.h"

#include <QAction>
#include <QEvent>
#include <QEventLoop>
#include <QFont>
#include <QMenuBar>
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
}

bool Form::claimsKey(QKeyCombination key) const
{
    const QKeySequence sequence(key);
    for (const QAction *action : findChildren<QAction *>()) {
        if (action->isEnabled() && action->shortcut() == sequence)
            return true;
    }
    return false;
}

QFont windowFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

void installFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

} // namespace forms
