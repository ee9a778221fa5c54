#include "app/Unit1.h"

#include "app/buildsettings.h"
#include "app/largeview.h"
#include "app/printdialog.h"
#include "app/trainerdialog.h"
#include "catalogue/appearance.h"
#include "catalogue/boards.h"
#include "catalogue/search.h"
#include "forms/announcer.h"
#include "forms/board.h"
#include "forms/finddialog.h"
#include "forms/memo.h"
#include "forms/pagecontrol.h"
#include "forms/resources.h"
#include "forms/shell.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>
#include <QResource>
#include <QTimer>

#include <algorithm>

namespace {

constexpr QSize kClientSize{746, 619};
constexpr QRect kPageControlPlace{0, 0, 745, 617};
constexpr QPoint kFirstPosition{269, -1}; // as designed: one pixel above the screen
constexpr int kBoardWidth = 737;          // the boards reach x 736

// What every page needs below the tabs: the boards' width, and the height down to the lowest box's bottom.
QSize pageRoom()
{
    int bottom = 0;
    for (const catalogue::Section &section : catalogue::sections())
        bottom = std::max(bottom, section.boxRect.top + section.boxRect.height);
    return {kBoardWidth, bottom};
}

using forms::fromUtf8;

// What the window calls each section's page and box, and the icon on its
// tab. The pages are named in section order (TabSheetN); the boxes are not.
struct SectionControls {
    int memo; // MemoN
    int tabIcon;
};
// clang-format off
constexpr SectionControls kSectionControls[catalogue::kSectionCount] = {
//   memo  tab icon
    {1,    11},
    {3,     5},
    {4,     6},
    {5,     7},
    {6,     8},
    {2,     9},
    {7,    10},
    {8,    12},
};
// clang-format on

constexpr char kHelpFile[] = "Help.chm";

// The find dialog's texts: its title is its command's caption without the dots.
constexpr char kFindTitle[] = "Найти знак";
constexpr char kFindPrompt[] = "Номер знака или слово из его описания:";

// The find dialog's rows: each found figure's label and title, choosing the tile that shows it first.
std::vector<forms::FoundRow> signsFound(const QString &text)
{
    std::vector<forms::FoundRow> rows;
    for (int tile : catalogue::findSigns(text.toStdString())) {
        const catalogue::Entry &entry = *catalogue::entryOf(tile);
        rows.push_back({{QString::fromStdString(catalogue::labelText(*catalogue::labelOf(entry.label))),
                         fromUtf8(entry.figure->title)},
                        tile});
    }
    return rows;
}

} // namespace

std::span<const std::byte> signPicture(int tile, int scale)
{
    const catalogue::Entry *entry = catalogue::entryOf(tile);
    if (!entry)
        return {};
    // Each page's pictures lie together, in their section's folder.
    return forms::resourceBytes(QStringLiteral(":/signs/%1/%2%3.jpg")
                                    .arg(entry->section)
                                    .arg(tile, 3, 10, QLatin1Char('0'))
                                    .arg(scale == 1 ? QString() : QStringLiteral("@2x")));
}

forms::VectorPicture signVector(int tile)
{
    if (!catalogue::entryOf(tile))
        return {};
    const QResource resource(QStringLiteral(":/vectors/%1.svg").arg(tile, 3, 10, QLatin1Char('0')));
    return forms::VectorPicture::fromSvg(resource.uncompressedData());
}

forms::Picture signPictureOf(int tile)
{
    return forms::Picture([tile](int scale) { return signPicture(tile, scale); });
}

struct TForm1::MenuItem {
    const char *name;
    const char *caption;
    const char *parent; // nullptr: on the menu bar
    int icon;           // -1: none
    QKeyCombination shortcut;
    void (TForm1::*click)();
};

// The main menu in display order; the separator N8 stands before N7.
std::span<const TForm1::MenuItem> TForm1::menu()
{
    // clang-format off
    static const MenuItem items[] = {
//   item  caption               in    icon  shortcut         handler
    {"N1", "Файл",               nullptr, -1, {},               nullptr},
    {"N9", "Найти знак…",        "N1",    -1, Qt::CTRL | Qt::Key_F, &TForm1::N9Click},
    {"N10", "Проверить себя…",   "N1",    -1, Qt::CTRL | Qt::Key_T, &TForm1::N10Click},
    {"N11", "Печать…",           "N1",    -1, Qt::CTRL | Qt::Key_P, &TForm1::N11Click},
    {"N12", "Сохранить в PDF…",  "N1",    -1, {},               &TForm1::N12Click},
    {"N2", "Выход",              "N1",     3, Qt::Key_Escape,   &TForm1::N2Click},
    {"N3", "Помощь",             nullptr, -1, {},               nullptr},
    {"N4", "Справка",            "N3",     4, Qt::Key_F1,       &TForm1::N4Click},
    {"N5", "Домашняя страница",  "N3",     2, Qt::Key_Home,     &TForm1::N5Click},
    {"N6", "Написать автору",    "N3",     1, Qt::Key_Insert,   &TForm1::N6Click},
    {"N8", "-",                  "N3",    -1, {},               nullptr},
    {"N7", "О программе",        "N3",     0, Qt::Key_F6,       &TForm1::N7Click},
    };
    // clang-format on
    return items;
}

TForm1::TForm1(forms::Shell &shell, QWidget *parent)
    : forms::Form(Border::Single, parent), PageControl1(new forms::PageControl(client())),
      MainMenu1(new QMenuBar(this)), ImageList1(QStringLiteral(":/icons/imagelist.png"), 16), m_shell(shell)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral(LADEVIR_PRODUCT_NAME));
    setWindowIcon(forms::iconWithTwin(QStringLiteral(":/icons/car32.png")));
    // The keys that act from anywhere, for a screen reader's help on the window.
    setWhatsThis(QStringLiteral(
        "Клавиши: Esc — выход; F1 — справка; Home — домашняя страница; Ins — написать "
        "автору; F6 — о программе; Ctrl+F — найти знак; Ctrl+T — проверить себя; "
        "Ctrl+P — печать; Ctrl+Tab — следующий раздел; на доске стрелки выбирают знак, Enter показывает "
        "его, Ctrl+Enter — крупно."));
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    createMenu();
    setMenuBar(MainMenu1);
    setClientSize(kClientSize);

    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(kPageControlPlace);
    PageControl1->setMinimumPageSize(pageRoom());
    createPages();
    orderTabStops();
    placeFrameAt(kFirstPosition);
}

TForm1::~TForm1() = default;

void TForm1::createPages()
{
    for (const catalogue::Section &section : catalogue::sections()) {
        const SectionControls &names = kSectionControls[section.number - 1];
        QWidget *page = PageControl1->addPage(QStringLiteral("TabSheet%1").arg(section.number),
                                              fromUtf8(section.caption), ImageList1.icon(names.tabIcon));
        // Made in tab order: the box, which has the first focus on its page, then the board.
        auto *memo = new forms::Memo(page);
        memo->setObjectName(QStringLiteral("Memo%1").arg(names.memo));
        const catalogue::Rect r = section.boxRect;
        memo->setGeometry(r.left, r.top, r.width, r.height);
        memo->appendLine(fromUtf8(catalogue::kBoxPrompt));
        memo->setAccessibleName(QStringLiteral("Описание знака: ") + fromUtf8(section.caption));
        createBoard(section, page);

        m_boxes[section.number - 1] = memo;
    }
    PageControl1->setCurrentIndex(0);
}

void TForm1::orderTabStops()
{
    // Each page's box and board, then the tab row. Only one page shows at a
    // time and only the current tab takes the focus, so Tab goes round those three.
    std::vector<QWidget *> order;
    for (forms::Memo *box : m_boxes) {
        order.push_back(box);
        if (auto *board = box->parentWidget()->findChild<forms::Board *>())
            order.push_back(board);
    }
    for (int i = 0; i < PageControl1->count(); ++i)
        order.push_back(PageControl1->tab(i));
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    order.front()->setFocus(); // the first stop has the keyboard when the window opens
}

void TForm1::createBoard(const catalogue::Section &section, QWidget *page)
{
    // The board fills its page above the box. Tiles go on in tile order, then
    // the labels: a higher-numbered tile covers a lower one, every label a tile.
    auto *board = new forms::Board(page);
    board->setGeometry(0, 0, kBoardWidth, section.boxRect.top);
    const std::span<const catalogue::Place> places = catalogue::boardOf(section.number);
    for (const catalogue::Place &place : places) {
        // Looked up when the board first needs the picture: most pages are never shown at start.
        forms::BoardTile *tile = board->addTile([n = place.tile](int scale) { return signPicture(n, scale); },
                                                {place.left, place.top});
        tile->setObjectName(QStringLiteral("Image%1").arg(place.tile));
        m_tiles[std::size_t(place.tile - 1)] = tile;
        tile->setAccessibleName([n = place.tile] {
            return QString::fromStdString(catalogue::captionLine(*catalogue::entryOf(n)->figure));
        });
        // What its picture shows, for those who cannot see it.
        tile->setAccessibleDescription([n = place.tile] { return fromUtf8(catalogue::appearanceOf(n)); });
    }
    // A click names the tile by its place in the order they went on.
    connect(board, &forms::Board::tileClicked, this,
            [this, places](int index) { showSign(places[std::size_t(index)].tile); });
    board->setOpenCaption(QStringLiteral("Крупно"));
    connect(board, &forms::Board::tileOpened, this,
            [this, places](int index) { showLarge(places[std::size_t(index)].tile); });
    for (const catalogue::Place &place : places) {
        if (!place.hasLabel())
            continue;
        const catalogue::Label &label = *catalogue::labelOf(catalogue::entryOf(place.tile)->label);
        forms::BoardLabel *text = board->addLabel(QString::fromStdString(catalogue::labelText(label)),
                                                  {place.label.left, place.label.top});
        text->setObjectName(QStringLiteral("Label%1").arg(label.number));
    }
}

void TForm1::createMenu()
{
    // The access keys are the platform's: from each menu's captions, in order.
    QHash<QString, QStringList> namesIn;
    QHash<QString, QStringList> captionsIn;
    for (const MenuItem &item : menu()) {
        if (std::string_view(item.caption) == "-")
            continue;
        const QString in = QString::fromLatin1(item.parent ? item.parent : "");
        namesIn[in] << QString::fromLatin1(item.name);
        captionsIn[in] << QString::fromUtf8(item.caption);
    }
    QHash<QString, QString> marked;
    for (auto it = captionsIn.cbegin(); it != captionsIn.cend(); ++it) {
        const QStringList names = namesIn.value(it.key());
        const QStringList captions = forms::withAccessKeys(it.value());
        for (qsizetype i = 0; i < names.size(); ++i)
            marked.insert(names[i], captions[i]);
    }

    QHash<QString, QMenu *> submenus;
    for (const MenuItem &item : menu()) {
        const QString name = QString::fromLatin1(item.name);
        const QString caption = marked.value(name, QString::fromUtf8(item.caption));
        if (!item.parent) {
            QMenu *menu = MainMenu1->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            submenus.insert(name, menu);
            continue;
        }
        QMenu *menu = submenus.value(QString::fromLatin1(item.parent));
        QAction *action = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
        action->setObjectName(name);
        if (item.icon >= 0)
            action->setIcon(ImageList1.icon(item.icon));
        if (item.shortcut != QKeyCombination())
            action->setShortcut(item.shortcut);
        // Held down, a key runs its command once: not one help window per repeat.
        action->setAutoRepeat(false);
        if (item.click)
            connect(action, &QAction::triggered, this, item.click);
    }
}

void TForm1::N2Click()
{
    close();
}

void TForm1::N4Click()
{
    m_shell.open(QString::fromLatin1(kHelpFile));
}

void TForm1::N5Click()
{
    m_shell.open(QStringLiteral(LADEVIR_HOME_PAGE));
}

void TForm1::N6Click()
{
    m_shell.open(QStringLiteral("mailto:" LADEVIR_AUTHOR_EMAIL));
}

void TForm1::N7Click()
{
    if (m_aboutBox)
        m_aboutBox->showModalLater();
}

void TForm1::N9Click()
{
    // Once the command has returned: whoever asked (a key, a menu, an
    // accessibility client) is not kept waiting until the dialog closes.
    QTimer::singleShot(0, this, &TForm1::runFind);
}

void TForm1::runFind()
{
    if (findChild<forms::FindDialog *>())
        return;
    forms::FindDialog dialog(QString::fromUtf8(kFindTitle), QString::fromUtf8(kFindPrompt), signsFound, this);
    if (const std::optional<int> tile = dialog.choose())
        showInCatalogue(*tile);
}

void TForm1::N10Click()
{
    // Once the command has returned: whoever asked (a key, a menu, an
    // accessibility client) is not kept waiting until the trainer closes.
    QTimer::singleShot(0, this, &TForm1::runTrainer);
}

void TForm1::runTrainer()
{
    if (!m_trainer)
        m_trainer = std::make_unique<TrainerDialog>(this);
    if (m_trainer->isVisible())
        return;
    if (const std::optional<int> tile = m_trainer->run(PageControl1->currentIndex() + 1))
        showInCatalogue(*tile);
}

void TForm1::N11Click()
{
    // Once the command has returned, as for the other dialogs.
    QTimer::singleShot(0, this, [this] { runPrint(false); });
}

void TForm1::N12Click()
{
    QTimer::singleShot(0, this, [this] { runPrint(true); });
}

void TForm1::runPrint(bool savePdf)
{
    if (!m_print)
        m_print = std::make_unique<PrintDialog>(
            this, [this] { return m_trainer ? m_trainer->session().mistakes() : std::vector<int>{}; });
    if (m_print->isVisible())
        return;
    m_print->run(PageControl1->currentIndex() + 1, savePdf);
}

void TForm1::showLarge(int tile)
{
    if (!m_largeView)
        m_largeView = std::make_unique<LargeView>(this);
    m_largeView->showSign(tile);
}

void TForm1::showInCatalogue(int tile)
{
    const catalogue::Entry *entry = catalogue::entryOf(tile);
    if (!entry)
        return;
    // The keyboard brought the user there, so the focus frame shows at once.
    PageControl1->setCurrentIndex(entry->section - 1);
    forms::BoardTile *found = m_tiles[std::size_t(tile - 1)];
    forms::Board *board = found->board();
    board->setCurrentTile(found);
    board->showKeyboardCues();
    board->setFocus(Qt::OtherFocusReason);
    board->press(found);
}

void TForm1::showSign(int tile)
{
    const std::optional<catalogue::SignText> text = catalogue::signText(tile);
    if (!text)
        return;
    // Cleared, then the lines in order, as the box has always been filled.
    forms::Memo *box = m_boxes[text->section - 1];
    box->clearLines();
    QStringList lines;
    for (const std::string &line : text->lines) {
        lines << fromUtf8(line);
        box->appendLine(lines.back());
    }
    // Read from its first line on, and heard at once: the focus stays on the
    // tile, so nothing else would tell a screen reader what the box now says.
    box->moveCursor(QTextCursor::Start);
    forms::announce(box, lines.join(QLatin1Char('\n')));
}
