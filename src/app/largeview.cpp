/*
 * Shows one sign enlarged in a dialog, with its name, description, meaning, appearance, place in
 * its section and a row of similar signs. The constructor builds the widgets empty, and showSign
 * fills them on each call and opens the window if it is hidden. The buttons and keys go through
 * stepped, which finds the neighbouring tile within the section, and then back to showSign. A
 * click on a similar sign calls showSign too, so m_tile, set there, is the one record of where the
 * next step starts.
 */
#include "app/largeview.h"

#include "app/Unit1.h"
#include "catalogue/appearance.h"
#include "catalogue/catalogue.h"
#include "catalogue/meanings.h"
#include "catalogue/trainer.h"
#include "forms/form.h"
#include "forms/pictureview.h"
#include "forms/resources.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using forms::fromUtf8;

constexpr QSize kPictureRoom{600, 560}; // the largest tile, 150 x 140, four times over
constexpr int kTextWidth = 340;
constexpr QSize kLookAlikeIcon{56, 48};
constexpr int kLookAlikes = 3;

// The tiles of the tile's section, in order.
std::vector<int> sectionTiles(int tile)
{
    // Stays empty for a tile with no catalogue entry, which stepped relies on to leave such a tile
    // unchanged.
    std::vector<int> tiles;
    const catalogue::Entry *entry = catalogue::entryOf(tile);
    if (!entry)
        return tiles;
    // Scans every tile number, so the result ascends and a section's numbers need not be
    // consecutive.
    for (int t = 1; t <= catalogue::kTileCount; ++t)
        if (catalogue::entryOf(t)->section == entry->section)
            tiles.push_back(t);
    return tiles;
}

QLabel *wrapped(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    // Catalogue text is shown literally, never interpreted as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The keys are for stepping: the text is selected by the mouse alone.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

LargeView::LargeView(QWidget *owner)
    : QDialog(owner), m_picture(new forms::PictureView(kPictureRoom, 4, this)),
      m_caption(wrapped(this, "Caption")), m_lines(wrapped(this, "Lines")),
      m_meaning(wrapped(this, "Meaning")), m_looks(wrapped(this, "Looks")), m_place(new QLabel(this)),
      m_lookAlikes(new QHBoxLayout), m_lookAlikesTitle(new QLabel(QStringLiteral("Похожие знаки:"), this)),
      m_previous(new QPushButton(QStringLiteral("← Предыдущий"), this)),
      m_next(new QPushButton(QStringLiteral("Следующий →"), this))
{
    forms::frameDialog(*this, QStringLiteral("LargeView"), QStringLiteral("Знак крупно"));
    m_picture->setObjectName(QStringLiteral("LargePicture"));
    m_place->setObjectName(QStringLiteral("Place"));
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);

    auto *text = new QVBoxLayout;
    text->addWidget(m_caption);
    text->addWidget(m_lines);
    text->addWidget(m_meaning);
    text->addSpacing(8);
    text->addWidget(m_looks);
    text->addSpacing(12);
    text->addWidget(m_lookAlikesTitle);
    // Made without a parent in the initialiser list; adding it here gives the row its owner.
    text->addLayout(m_lookAlikes);
    text->addStretch(1);
    text->addWidget(m_place);
    auto *textColumn = new QWidget(this);
    // The fixed width makes the wrapped labels break at the same place for every sign, so only the
    // column's height varies.
    textColumn->setFixedWidth(kTextWidth);
    textColumn->setLayout(text);

    auto *top = new QHBoxLayout;
    top->addWidget(m_picture);
    top->addWidget(textColumn);
    auto *buttons = new QHBoxLayout;
    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    m_previous->setObjectName(QStringLiteral("Previous"));
    m_next->setObjectName(QStringLiteral("Next"));
    close->setObjectName(QStringLiteral("Close"));
    for (QPushButton *b : {m_previous, m_next, close}) {
        // QDialog would otherwise make these buttons auto-default, letting Enter press one of
        // them.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The dialog keeps to its size hint: the user cannot resize it, and it refits when showSign
    // hides or refills a label.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // m_tile is read at the click, not captured, so each step starts from the tile then on show.
    connect(m_previous, &QPushButton::clicked, this, [this] { showSign(stepped(m_tile, -1)); });
    connect(m_next, &QPushButton::clicked, this, [this] { showSign(stepped(m_tile, 1)); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // The window's own keys, before any of its buttons' arrows; held down
    // they step on, as a list does.
    for (const auto &[keys, step] :
         {std::pair{QList<QKeySequence>{Qt::Key_PageUp, Qt::Key_Left, Qt::Key_Up}, -1},
          std::pair{QList<QKeySequence>{Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Down}, 1}}) {
        // A parent alone would not activate the shortcuts; addAction attaches them to the dialog.
        auto *action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, [this, step] { showSign(stepped(m_tile, step)); });
        addAction(action);
    }
}

LargeView::~LargeView() = default;

int LargeView::stepped(int tile, int step)
{
    const std::vector<int> tiles = sectionTiles(tile);
    const auto at = std::find(tiles.begin(), tiles.end(), tile);
    if (at == tiles.end())
        return tile;
    const auto n = std::ptrdiff_t(tiles.size());
    // Wraps at both ends. C++'s remainder keeps the dividend's sign, hence the added n: in a
    // section of 5, stepping -1 from index 0 gives -1, then 4, the last tile; +1 from index 4
    // gives 5, then 0.
    return tiles[std::size_t((((at - tiles.begin()) + step) % n + n) % n)];
}

void LargeView::showSign(int tile)
{
    const std::optional<catalogue::SignText> text = catalogue::signText(tile);
    if (!text)
        return;
    // Set only once the text is found, so an unknown tile leaves the view as it was, and before
    // showLookAlikes, which reads it.
    m_tile = tile;
    m_picture->setPicture(signPictureOf(tile), signVector(tile));
    m_picture->setAccessibleName(fromUtf8(text->lines.front()));
    m_caption->setText(fromUtf8(text->lines.front()));
    QStringList lines;
    for (std::size_t i = 1; i < text->lines.size(); ++i)
        lines << fromUtf8(text->lines[i]);
    m_lines->setText(lines.join(QLatin1Char('\n')));
    m_lines->setVisible(!lines.isEmpty());
    // Where the box says no more than the name, what the sign means.
    const catalogue::Figure &figure = *catalogue::entryOf(tile)->figure;
    m_meaning->setText(fromUtf8(catalogue::meaningOf(figure.number)));
    m_meaning->setVisible(!m_meaning->text().isEmpty());
    m_looks->setText(QStringLiteral("Как выглядит: ") + fromUtf8(catalogue::appearanceOf(tile)));
    m_picture->setAccessibleDescription(fromUtf8(catalogue::appearanceOf(tile)));
    const std::vector<int> tiles = sectionTiles(tile);
    // Counted from 1 for the reader: the tile at index 2 is shown as 3.
    const auto at = std::find(tiles.begin(), tiles.end(), tile) - tiles.begin() + 1;
    // The section caption is substituted last, so a percent marker inside it could not be taken
    // for one of these places.
    m_place->setText(QStringLiteral("%1 из %2: %3")
                         .arg(at)
                         .arg(tiles.size())
                         .arg(fromUtf8(catalogue::sectionOf(text->section)->caption)));
    showLookAlikes();
    // Stepping in an open window only changes its contents, without raising or activating it
    // again.
    if (isHidden()) {
        show();
        raise();
        activateWindow();
    }
}

void LargeView::showLookAlikes()
{
    while (QLayoutItem *item = m_lookAlikes->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const catalogue::Entry &entry = *catalogue::entryOf(m_tile);
    // These are label numbers, not tile numbers, so each is turned into a tile below.
    const std::vector<int> alike = catalogue::lookAlikes(entry.label, kLookAlikes);
    for (int label : alike) {
        const catalogue::Figure &figure = *catalogue::labelOf(label)->figure;
        // A figure may have several tiles; its first supplies the icon and is the one the click
        // opens.
        const int tile = figure.tiles[0];
        auto *button = new QToolButton(this);
        // The count is taken before the button is added, so the names run from LookAlike1.
        button->setObjectName(QStringLiteral("LookAlike%1").arg(m_lookAlikes->count() + 1));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(forms::pictureIcon(signPictureOf(tile)));
        button->setIconSize(kLookAlikeIcon);
        button->setText(fromUtf8(figure.number));
        button->setToolTip(QString::fromStdString(catalogue::captionLine(figure)));
        button->setAccessibleName(QString::fromStdString(catalogue::captionLine(figure)));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, tile] { showSign(tile); });
        m_lookAlikes->addWidget(button);
    }
    // Keeps the buttons to the left. It must follow them, since it counts as a layout item and
    // would shift their numbering.
    m_lookAlikes->addStretch(1);
    m_lookAlikesTitle->setVisible(!alike.empty());
}
