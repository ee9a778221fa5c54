/*
 * Lets the user choose which signs to print, how they are arranged and on what paper, previews the
 * pages, and sends them to a printer or a PDF. run() opens the dialog modally; a changed choice
 * leads to rebuild(), which makes a new printout from chosenEntries() and chosenStyle() and shows
 * its first page. Preview, printing and PDF draw on that one printout, so they agree. It does not
 * exist until run() has called rebuild(), so the methods that show a page, print or save need
 * run() first. signEntries() turns catalogue signs into entries, each with a closure that draws
 * its pictures.
 */
#include "app/printdialog.h"

#include "app/Unit1.h"
#include "app/buildsettings.h"
#include "catalogue/catalogue.h"
#include "forms/announcer.h"
#include "forms/form.h"
#include "forms/pictureview.h"
#include "forms/resources.h"
#include "forms/savefile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using forms::fromUtf8;

constexpr QSize kClientSize{940, 660};
constexpr QSize kPreview{560, 600};
constexpr qreal kTileGap = 0.1; // between a figure's pictures, of their height

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The figure's pictures side by side, in their designed sizes.
std::vector<std::pair<int, QSizeF>> picturesOf(const catalogue::Figure &figure)
{
    // A zero in figure.tiles stands for no picture and is skipped, so the result may be shorter
    // than the tile list, or empty.
    std::vector<std::pair<int, QSizeF>> pictures;
    for (int tile : figure.tiles)
        if (tile)
            pictures.emplace_back(tile, QSizeF(signPictureOf(tile).size()));
    return pictures;
}

// The height is found first because the gap depends on it: each picture after the first adds a
// tenth of the tallest one's height. Pictures of 100×100 and 60×80 make a row 100 high and 100 +
// 10 + 60 = 170 wide. No pictures give 0×0.
QSizeF rowSize(const std::vector<std::pair<int, QSizeF>> &pictures)
{
    qreal width = 0, height = 0;
    for (const auto &[tile, size] : pictures)
        height = std::max(height, size.height());
    for (const auto &[tile, size] : pictures)
        width += size.width() + (width > 0 ? kTileGap * height : 0);
    return {width, height};
}

QRadioButton *radio(const char *caption, const char *name, QWidget *parent)
{
    auto *b = new QRadioButton(text(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QPushButton *button(const char *caption, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(true);
    return b;
}

} // namespace

// drawImage() below stretches the bitmap to `rect`, so the caller must pass a rectangle of the
// sign's own proportions. signEntries() does this by scaling width and height by one factor.
void paintSignForPrint(QPainter &painter, const QRectF &rect, int tile)
{
    // Outlines, sharp at any printed size: a PDF gets them as paths.
    const forms::VectorPicture vector = signVector(tile);
    if (!vector.isNull()) {
        vector.paint(painter, rect);
        return;
    }
    // A sign without its vector form: the twin, the most pixels there are.
    painter.drawImage(rect, signPictureOf(tile).bitmap(2));
}

// Walks the catalogue, not the arguments, so a number repeated in `sections` or `labels` gives no
// second entry. Non-empty `labels` override `sections`. Two empty lists mean the whole catalogue,
// so a caller with nothing chosen must not call this.
std::vector<forms::PrintEntry> signEntries(const std::vector<int> &sections, const std::vector<int> &labels)
{
    std::vector<forms::PrintEntry> entries;
    for (const catalogue::Section &section : catalogue::sections()) {
        if (labels.empty() && !sections.empty() &&
            std::ranges::find(sections, section.number) == sections.end())
            continue;
        for (int i = 0; i < section.labelCount(); ++i) {
            const int label = section.firstLabel + i;
            if (!labels.empty() && std::ranges::find(labels, label) == labels.end())
                continue;
            const catalogue::Figure &figure = section.figures[std::size_t(i)];
            forms::PrintEntry entry;
            entry.group = fromUtf8(section.caption);
            entry.number = fromUtf8(figure.number);
            entry.caption = fromUtf8(figure.title);
            for (std::string_view line : figure.lines)
                if (!line.empty())
                    entry.lines << fromUtf8(line);
            auto pictures = picturesOf(figure);
            // Measured before the next statement moves `pictures` into the closure.
            entry.pictureSize = rowSize(pictures);
            entry.paintPicture = [pictures = std::move(pictures)](QPainter &painter, const QRectF &rect) {
                const QSizeF all = rowSize(pictures);
                // One factor, from the width, scales pictures and gaps alike. A 170×100 row in a
                // rectangle 85 wide gets 0.5: the first picture is shown 50 wide, the gap is 5,
                // and the second picture starts 55 from the left.
                const qreal scale = rect.width() / all.width();
                qreal x = rect.left();
                for (const auto &[tile, size] : pictures) {
                    const QSizeF shown = size * scale;
                    const qreal y = rect.top() + (rect.height() - shown.height()) / 2;
                    paintSignForPrint(painter, QRectF(QPointF(x, y), shown), tile);
                    x += shown.width() + kTileGap * all.height() * scale;
                }
            };
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

// Builds and wires the controls but makes no printout. The radio buttons and the paper list get
// their defaults before their signals are connected, so these cause no rebuild; run() does the
// first one.
PrintDialog::PrintDialog(QWidget *owner, Mistakes mistakes) : QDialog(owner), m_mistakes(std::move(mistakes))
{
    forms::frameDialog(*this, QStringLiteral("PrintDialog"), text("Печать"));
    setFixedSize(kClientSize);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    auto *options = new QVBoxLayout;
    layout->addLayout(options, 1);
    layout->setSpacing(12);

    auto *what = new QGroupBox(text("Что печатать"), this);
    auto *whatLayout = new QGridLayout(what);
    m_thisSection = radio("Этот раздел", "ThisSection", what);
    m_someSections = radio("Разделы:", "SomeSections", what);
    whatLayout->addWidget(m_thisSection, 0, 0);
    whatLayout->addWidget(m_someSections, 1, 0);
    for (const catalogue::Section &s : catalogue::sections()) {
        auto *box = new QCheckBox(fromUtf8(s.caption), what);
        box->setObjectName(QStringLiteral("Section%1").arg(s.number));
        box->setContentsMargins(16, 0, 0, 0); // under «Разделы:»
        // Section n sits in row n + 1, so sections 1 to 8 take rows 2 to 9, above «Все знаки» in
        // row 10. A ninth would land in that same row.
        whatLayout->addWidget(box, 1 + s.number, 0);
        // chosenEntries() takes the box at index i for section i + 1, so the catalogue must list
        // its sections in number order from 1.
        m_sections << box;
        // There is one rebuild either way: checking «Разделы:» sets off that button's own handler,
        // which rebuilds, so the other branch is for when the button stays as it is.
        connect(box, &QCheckBox::toggled, this, [this](bool on) {
            // Ticking a section is choosing sections.
            if (on && !m_someSections->isChecked())
                m_someSections->setChecked(true);
            else
                rebuild();
        });
    }
    m_allSigns = radio("Все знаки", "AllSigns", what);
    m_mySigns = radio("Мои ошибки", "MySigns", what);
    m_mySigns->setAccessibleDescription(text("Знаки, в которых были ошибки в «Проверить себя»"));
    whatLayout->addWidget(m_allSigns, 10, 0);
    whatLayout->addWidget(m_mySigns, 11, 0);
    m_thisSection->setChecked(true);
    options->addWidget(what);

    auto *how = new QGroupBox(text("Вид"), this);
    auto *howLayout = new QGridLayout(how);
    m_table = radio("Таблица", "Table", how);
    m_cards = radio("Карточки", "Cards", how);
    m_cards->setAccessibleDescription(text("По 8 на листе; обороты печатаются на обратной стороне, "
                                           "переворот по длинному краю"));
    m_large = new QCheckBox(text("Крупная печать"), how);
    m_large->setObjectName(QStringLiteral("Large"));
    m_large->setAccessibleDescription(text("Один знак на карточке, текст не меньше 18 пунктов"));
    m_table->setChecked(true);
    howLayout->addWidget(m_table, 0, 0);
    howLayout->addWidget(m_cards, 0, 1);
    howLayout->addWidget(m_large, 1, 0, 1, 2);
    options->addWidget(how);

    auto *paper = new QGroupBox(text("Бумага"), this);
    auto *paperLayout = new QGridLayout(paper);
    auto *paperLabel = new QLabel(text("Размер:"), paper);
    m_paper = new QComboBox(paper);
    m_paper->setObjectName(QStringLiteral("Paper"));
    m_paper->addItem(QStringLiteral("A4"), int(QPageSize::A4));
    m_paper->addItem(QStringLiteral("Letter"), int(QPageSize::Letter));
    paperLabel->setBuddy(m_paper);
    m_portrait = radio("Книжная", "Portrait", paper);
    m_landscape = radio("Альбомная", "Landscape", paper);
    m_portrait->setChecked(true);
    paperLayout->addWidget(paperLabel, 0, 0);
    paperLayout->addWidget(m_paper, 0, 1);
    paperLayout->addWidget(m_portrait, 1, 0);
    paperLayout->addWidget(m_landscape, 1, 1);
    options->addWidget(paper);
    options->addStretch(1);

    auto *buttons = new QHBoxLayout;
    m_print = button("Печать…", "Print", this);
    m_save = button("Сохранить в PDF…", "SavePdf", this);
    m_close = button("Закрыть", "Close", this);
    buttons->addWidget(m_print);
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    options->addLayout(buttons);

    auto *previewColumn = new QVBoxLayout;
    layout->addLayout(previewColumn);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setFixedSize(kPreview);
    m_preview->setAlignment(Qt::AlignCenter);
    // A label takes no focus by default; with this policy Tab reaches the preview, and a screen
    // reader can read its description.
    m_preview->setFocusPolicy(Qt::StrongFocus);
    m_preview->setAccessibleName(text("Просмотр страницы"));
    m_preview->setStyleSheet(QStringLiteral("QLabel { background: #808080; }"));
    previewColumn->addWidget(m_preview);
    auto *steps = new QHBoxLayout;
    m_previous = button("‹ Назад", "PreviousPage", this);
    m_next = button("Вперёд ›", "NextPage", this);
    m_pageNumber = new QLabel(this);
    m_pageNumber->setObjectName(QStringLiteral("PageNumber"));
    m_pageNumber->setAlignment(Qt::AlignCenter);
    steps->addWidget(m_previous);
    steps->addWidget(m_pageNumber, 1);
    steps->addWidget(m_next);
    previewColumn->addLayout(steps);

    // Access keys the platform's way: the buttons take theirs first, then
    // the choices, the sections (under «Разделы:») last.
    QList<QWidget *> keyed{m_print,    m_save,     m_close,     m_thisSection, m_someSections,
                           m_allSigns, m_mySigns,  m_table,     m_cards,       m_large,
                           paperLabel, m_portrait, m_landscape, m_previous,    m_next};
    for (QCheckBox *b : m_sections)
        keyed << b;
    forms::giveAccessKeys(keyed);
    // Taken after giveAccessKeys() so that it includes the key. run() appends the section's name
    // to this copy and not to the button's current text, which would grow with each run.
    m_thisSectionCaption = m_thisSection->text();

    // A switch toggles two buttons, one off and one on; acting only on the one going on gives a
    // single rebuild.
    for (QRadioButton *b :
         {m_thisSection, m_someSections, m_allSigns, m_mySigns, m_table, m_cards, m_portrait, m_landscape})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                rebuild();
        });
    connect(m_large, &QCheckBox::toggled, this, &PrintDialog::rebuild);
    connect(m_paper, &QComboBox::currentIndexChanged, this, &PrintDialog::rebuild);
    connect(m_previous, &QPushButton::clicked, this, [this] { stepPage(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { stepPage(1); });
    connect(m_print, &QPushButton::clicked, this, &PrintDialog::print);
    connect(m_save, &QPushButton::clicked, this, &PrintDialog::savePdf);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

PrintDialog::~PrintDialog() = default;

// Blocks until the dialog closes. Choices from an earlier run stay, but the section and the
// mistakes may have changed since, so the printout is rebuilt even if no control was touched.
void PrintDialog::run(int section, bool savePdf)
{
    // The result of sectionOf() is dereferenced below and in title(), so a number outside the
    // catalogue is pulled into range: 0 becomes 1.
    m_section = std::clamp(section, 1, catalogue::kSectionCount);
    m_thisSection->setText(m_thisSectionCaption + QStringLiteral(": ") +
                           fromUtf8(catalogue::sectionOf(m_section)->caption));
    // With no mistakes to print, that choice is disabled, and if it was left selected from an
    // earlier run «Этот раздел» takes over.
    const bool none = !m_mistakes || m_mistakes().empty();
    m_mySigns->setEnabled(!none);
    if (none && m_mySigns->isChecked())
        m_thisSection->setChecked(true);
    rebuild();
    m_first = savePdf ? m_save : m_print;
    m_first->setDefault(true);
    // exec() runs an event loop in which the owner could be destroyed; the QPointer then turns
    // null instead of dangling.
    const QPointer<QWidget> owner = parentWidget();
    exec();
    // Without a window manager to hand the keyboard back, it would go nowhere.
    if (owner && owner->isVisible())
        owner->activateWindow();
}

std::vector<forms::PrintEntry> PrintDialog::chosenEntries() const
{
    if (m_mySigns->isChecked() && m_mistakes) {
        // An empty list must not reach signEntries(), which would take it for the whole catalogue;
        // the code falls through to the current section instead.
        const std::vector<int> labels = m_mistakes();
        if (!labels.empty())
            return signEntries({}, labels);
    }
    if (m_allSigns->isChecked())
        return signEntries({});
    std::vector<int> sections;
    // With no box ticked the result is empty at once, because an empty `sections` would mean all
    // of them.
    if (m_someSections->isChecked()) {
        for (int i = 0; i < m_sections.size(); ++i)
            if (m_sections[i]->isChecked())
                sections.push_back(i + 1);
        if (sections.empty())
            return {};
    } else {
        sections.push_back(m_section);
    }
    return signEntries(sections);
}

forms::PrintStyle PrintDialog::chosenStyle() const
{
    forms::PrintStyle style;
    style.arrangement =
        m_cards->isChecked() ? forms::PrintArrangement::Cards : forms::PrintArrangement::Table;
    style.large = m_large->isChecked();
    style.page = forms::pageLayout(QPageSize::PageSizeId(m_paper->currentData().toInt()),
                                   m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    return style;
}

QString PrintDialog::title() const
{
    QString what;
    if (m_mySigns->isChecked() && m_mySigns->isEnabled())
        what = text("мои ошибки");
    else if (m_allSigns->isChecked())
        what = text("все знаки");
    else if (m_thisSection->isChecked())
        what = fromUtf8(catalogue::sectionOf(m_section)->caption);
    else
        what = text("выбранные разделы");
    return text("Дорожные знаки — ") + what + (m_cards->isChecked() ? text(", карточки") : QString());
}

// The new choice may have fewer pages, so the preview goes back to the first. With no pages the
// print and save buttons are disabled, which keeps the user from sending off an empty job.
void PrintDialog::rebuild()
{
    m_printout = std::make_unique<forms::Printout>(chosenEntries(), chosenStyle());
    const bool any = m_printout->pageCount() > 0;
    m_print->setEnabled(any);
    m_save->setEnabled(any);
    showPage(0);
}

void PrintDialog::showPage(int page)
{
    const int count = m_printout ? m_printout->pageCount() : 0;
    // The upper bound stays at 0 when there are no pages, since std::clamp needs its low bound no
    // higher than its high one. With 3 pages, a request for index 5 gives 2, the last.
    m_page = std::clamp(page, 0, std::max(0, count - 1));
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < count);
    showPreview();
}

void PrintDialog::stepPage(int by)
{
    const int was = m_page;
    showPage(m_page + by);
    // The preview's picture changes where no one may see it: say where it went.
    if (m_page != was)
        forms::announce(m_preview, m_preview->accessibleDescription());
}

void PrintDialog::showPreview()
{
    const int count = m_printout->pageCount();
    if (count == 0) {
        m_preview->setPixmap({});
        m_preview->setText(text("Не выбрано ни одного знака"));
        m_pageNumber->setText(QString());
        m_preview->setAccessibleDescription(m_preview->text());
        return;
    }
    const QSizeF paper = m_printout->style().page.fullRect(QPageLayout::Point).size();
    // The page must fit in 544×584, the label less 8 on each side. Portrait A4, 595×842 points, is
    // limited by the height and comes out about 412 wide.
    const QSizeF shown = paper.scaled(QSizeF(kPreview) - QSizeF(16, 16), Qt::KeepAspectRatio);
    const QImage page = m_printout->pageImage(m_page, int(shown.width()), devicePixelRatioF());
    // A QLabel holds either text or a pixmap, and setting one drops the other, so the text has to
    // be emptied before the page goes in.
    m_preview->setText(QString());
    m_preview->setPixmap(QPixmap::fromImage(page));
    QString where = QStringLiteral("Страница %1 из %2").arg(m_page + 1).arg(count);
    // m_page counts from 0, so odd values are the backs: what the label calls page 2 is m_page 1.
    if (m_printout->longEdgeDuplex())
        where += m_page % 2 ? text(" (обороты)") : text(" (лицевые стороны)");
    m_pageNumber->setText(where);
    // What the page shows, for whoever cannot see the preview.
    const QStringList numbers = m_printout->numbersOn(m_page);
    if (!numbers.isEmpty())
        where += numbers.size() == 1 ? text(": знак %1").arg(numbers.front())
                                     : text(": знаки %1–%2").arg(numbers.front(), numbers.back());
    m_preview->setAccessibleDescription(where);
}

// Relies on m_first, which run() sets before exec(), so the dialog is to be opened through run()
// and not shown directly.
void PrintDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The keyboard starts on the command's own button.
    m_first->setFocus(Qt::OtherFocusReason);
}

// Qt passes a key on to the dialog when the focused control has ignored it. Keys not handled here
// go to QDialog, which closes on Esc and presses the default button on Enter.
void PrintDialog::keyPressEvent(QKeyEvent *event)
{
    // The pages step from anywhere in the dialog, as in a document.
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_PageDown) {
        stepPage(1);
        return;
    }
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_PageUp) {
        stepPage(-1);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Outcomes other than Unavailable and Failed pass in silence. The fallback text covers a failure
// that came without a message.
void PrintDialog::print()
{
    QString error;
    const forms::PrintOutcome outcome = forms::print(this, m_printout->job(title()), &error);
    if (outcome == forms::PrintOutcome::Unavailable || outcome == forms::PrintOutcome::Failed)
        QMessageBox::warning(this, text("Печать"), error.isEmpty() ? text("Напечатать не удалось.") : error);
}

// Written from the current printout, so the PDF has the pages last previewed.
QString PrintDialog::savePdfTo(const QString &path) const
{
    const forms::PrintJob job = m_printout->job(title());
    return forms::saveWhole(path, [&](QIODevice &device) {
        return forms::writePdf(job, QStringLiteral(LADEVIR_PRODUCT_NAME), device);
    });
}

void PrintDialog::savePdf()
{
    QString suggested = title();
    suggested.replace(QLatin1Char(','), QString());
    // writableLocation() names a folder without making sure that it exists, so a missing documents
    // folder gives way to the home folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists())
        folder = QDir::homePath();
    suggested = QDir(folder).filePath(suggested + QStringLiteral(".pdf"));
    QString path;
    if (m_askFileName) {
        path = m_askFileName(this, suggested);
    } else {
        path = forms::askSaveFileName(this, text("Сохранить в PDF"), suggested, text("Документы PDF (*.pdf)"),
                                      QStringLiteral("pdf"));
    }
    if (path.isEmpty())
        return;
    const QString error = savePdfTo(path);
    if (!error.isEmpty()) {
        QMessageBox::warning(this, text("Сохранить в PDF"), error);
        return;
    }
    forms::announce(this, text("Сохранено: ") + QDir::toNativeSeparators(path));
}
