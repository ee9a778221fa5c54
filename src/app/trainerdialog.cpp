/*
 * Quizzes the user on the signs, on three stacked pages: the choice of a round, the question, the
 * result. m_session keeps the round; it is given this dialog and answers picks, «Далее» and clock
 * ticks through ask(), judge() and finish(), which fill the pages. m_lastRound and m_roundMissed
 * remember the round for the buttons that repeat it. The times handed to the session come from
 * now(), so a supplied clock governs them. run() shows the dialog modally and returns the tile to
 * open in the catalogue, if one was picked.
 */
#include "app/trainerdialog.h"

#include "app/Unit1.h"
#include "catalogue/appearance.h"
#include "catalogue/catalogue.h"
#include "catalogue/meanings.h"
#include "forms/announcer.h"
#include "forms/choices.h"
#include "forms/form.h"
#include "forms/keys.h"
#include "forms/pictureview.h"
#include "forms/resources.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <random>

namespace {

using catalogue::Ask;
using forms::fromUtf8;

constexpr QSize kClientSize{660, 650};
constexpr QSize kQuestionPicture{310, 284}; // room for any tile at twice its size
constexpr QSize kNameButton{630, 30};       // one name to a row
constexpr QSize kPictureButton{312, 150};   // two pictures to a row
constexpr QSize kMissedIcon{64, 48};
constexpr std::chrono::milliseconds kTick{250}; // the exam's clock shows seconds

// How many questions a round asks: 0 is every sign of the choice.
constexpr int kCounts[] = {10, 20, 0};
// These captions match kCounts index by index, and the index is also the button's id, which
// chosenRound() turns back into a count. The same holds for kKinds and its captions, so each pair
// must be changed together.
constexpr const char *kCountCaptions[] = {"10", "20", "Все"};
constexpr Ask kKinds[] = {Ask::PictureToName, Ask::NameToPicture, Ask::Both};
constexpr const char *kKindCaptions[] = {"Знак → название", "Название → знак", "Вперемешку"};

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString titleOf(int label)
{
    return fromUtf8(catalogue::labelOf(label)->figure->title);
}

// What the tile's description box says of it, line by line.
QString boxText(int tile)
{
    QStringList lines;
    if (const std::optional<catalogue::SignText> t = catalogue::signText(tile))
        for (const std::string &line : t->lines)
            lines << QString::fromStdString(line);
    return lines.join(QLatin1Char('\n'));
}

// What a sign means, for one whose box gives no more than its name.
QString meaningOf(int label)
{
    return fromUtf8(catalogue::meaningOf(catalogue::labelOf(label)->figure->number));
}

// Fractions of a second are cut off, not rounded, and the seconds are padded to two digits: 65,900
// ms gives «1:05».
QString minutesAndSeconds(catalogue::Time t)
{
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(t).count();
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Below a minute only seconds are given: 59 s is «59 с», 125 s is «2 мин 5 с».
QString duration(catalogue::Time t)
{
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(t).count();
    return s < 60 ? QStringLiteral("%1 с").arg(s) : QStringLiteral("%1 мин %2 с").arg(s / 60).arg(s % 60);
}

// The window font, larger and bold: it may be set in pixels or in points.
QFont emphasised(QFont font, qreal factor)
{
    // pixelSize() is -1 for a font set in points, and pointSizeF() is -1 for one set in pixels, so
    // only the size in use can be scaled. 12 pixels by 1.4 becomes 17.
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * factor));
    else
        font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(true);
    return font;
}

// One of the dialog's pages, its controls in a column edge to edge.
std::pair<QWidget *, QVBoxLayout *> newPage(const char *name)
{
    // Has no parent yet; the constructor adds the page to m_pages, which then owns it.
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return {page, layout};
}

QPushButton *button(const char *caption, QWidget *parent)
{
    auto *b = new QPushButton(text(caption), parent);
    b->setAutoDefault(true);
    return b;
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

} // namespace

// Without `random` the session gets a generator with a fresh seed; a caller that needs a known
// order of questions can pass its own. An empty `clock` leaves now() to the dialog's own timer.
// The session receives a reference to a dialog still under construction, so its constructor must
// not call back into it.
TrainerDialog::TrainerDialog(QWidget *owner, catalogue::Random random, Clock clock)
    : QDialog(owner),
      m_session(*this, random ? std::move(random) : catalogue::seededRandom(std::random_device{}())),
      m_clock(std::move(clock)), m_pages(new QStackedWidget(this)), m_ticker(new QTimer(this))
{
    forms::frameDialog(*this, QStringLiteral("TrainerDialog"), text("Проверить себя"));
    setFixedSize(kClientSize);
    // now() reads this timer, so it must be running before the first round starts.
    m_steady.start();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_pages);
    // page() and showPage() cast between Page and the stack's index, so the pages must be added in
    // the order of the enum's values.
    m_pages->addWidget(makeChoosePage());
    m_pages->addWidget(makeQuestionPage());
    m_pages->addWidget(makeResultPage());

    m_ticker->setInterval(kTick);
    connect(m_ticker, &QTimer::timeout, this, &TrainerDialog::tick);
}

TrainerDialog::~TrainerDialog() = default;

QWidget *TrainerDialog::makeChoosePage()
{
    auto [page, layout] = newPage("ChoosePage");

    auto *which = new QGroupBox(text("Какие знаки"), page);
    auto *whichLayout = new QGridLayout(which);
    m_allSigns = new QRadioButton(text("Все знаки"), which);
    m_someSections = new QRadioButton(text("Разделы:"), which);
    whichLayout->addWidget(m_allSigns, 0, 0, 1, 2);
    whichLayout->addWidget(m_someSections, 1, 0, 1, 2);
    for (const catalogue::Section &s : catalogue::sections()) {
        auto *box = new QCheckBox(fromUtf8(s.caption), which);
        box->setObjectName(QStringLiteral("Section%1").arg(s.number));
        // Two sections to a row from row 2: section 1 goes left in row 2, section 2 right in row
        // 2, section 3 left in row 3. Section 8 ends in row 5, just above «Мои ошибки» in row 6.
        whichLayout->addWidget(box, 2 + (s.number - 1) / 2, (s.number - 1) % 2);
        m_sections << box;
        // Ticking a section is choosing sections.
        connect(box, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                m_someSections->setChecked(true);
        });
    }
    m_mistakes = new QRadioButton(text("Мои ошибки"), which);
    whichLayout->addWidget(m_mistakes, 6, 0, 1, 2);
    m_allSigns->setObjectName(QStringLiteral("AllSigns"));
    m_someSections->setObjectName(QStringLiteral("SomeSections"));
    m_mistakes->setObjectName(QStringLiteral("MySigns"));
    m_someSections->setChecked(true);
    layout->addWidget(which);

    // Makes a titled row of radio buttons whose ids are their indexes in `captions`. `buttons`
    // refers to the member itself, so the new button group is stored there for chosenRound() to
    // read.
    const auto group = [&](const char *title, std::span<const char *const> captions, int checked,
                           QButtonGroup *&buttons, const char *name) {
        auto *box = new QGroupBox(text(title), page);
        auto *row = new QHBoxLayout(box);
        buttons = new QButtonGroup(box);
        for (std::size_t i = 0; i < captions.size(); ++i) {
            auto *radio = new QRadioButton(text(captions[i]), box);
            radio->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i));
            radio->setChecked(int(i) == checked);
            buttons->addButton(radio, int(i));
            row->addWidget(radio);
        }
        row->addStretch(1);
        layout->addWidget(box);
    };
    // The numbers are the indexes checked at first: 1 here is 20 questions, and 2 in the next call
    // mixes both kinds.
    group("Сколько вопросов", kCountCaptions, 1, m_count, "Count");
    group("Какие вопросы", kKindCaptions, 2, m_kind, "Kind");
    layout->addStretch(1);

    m_start = button("Начать", page);
    m_exam = button("Экзамен", page);
    QPushButton *close = button("Закрыть", page);
    m_start->setObjectName(QStringLiteral("Start"));
    m_exam->setObjectName(QStringLiteral("Exam"));
    close->setObjectName(QStringLiteral("CloseChoice"));
    layout->addLayout(buttonRow({m_start, m_exam, close}));
    connect(m_start, &QPushButton::clicked, this, [this] { start(chosenRound()); });
    connect(m_exam, &QPushButton::clicked, this, &TrainerDialog::startExam);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // Collected once the page's controls exist, so that the keys are shared out among all of them;
    // a button made after this point would get none.
    const QList<QAbstractButton *> buttons = page->findChildren<QAbstractButton *>();
    forms::giveAccessKeys({buttons.begin(), buttons.end()});
    return page;
}

QWidget *TrainerDialog::makeQuestionPage()
{
    auto [page, layout] = newPage("QuestionPage");

    auto *header = new QHBoxLayout;
    m_progress = new QLabel(page);
    m_score = new QLabel(page);
    m_clockLabel = new QLabel(page);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_score->setObjectName(QStringLiteral("Score"));
    m_clockLabel->setObjectName(QStringLiteral("ExamClock"));
    header->addWidget(m_progress);
    header->addStretch(1);
    header->addWidget(m_score);
    header->addStretch(1);
    header->addWidget(m_clockLabel);
    layout->addLayout(header);

    m_prompt = new QLabel(page);
    m_prompt->setObjectName(QStringLiteral("Prompt"));
    layout->addWidget(m_prompt);
    m_picture = new forms::PictureView(kQuestionPicture, 2, page);
    m_picture->setObjectName(QStringLiteral("QuestionPicture"));
    // Its name must not give the answer away, as a tile's would.
    m_picture->setAccessibleName(text("Знак из вопроса"));
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    m_name = new QLabel(page);
    m_name->setObjectName(QStringLiteral("QuestionName"));
    m_name->setWordWrap(true);
    m_name->setFont(emphasised(m_name->font(), 1.4));
    layout->addWidget(m_name);

    m_choices = new forms::ChoiceGroup(page);
    m_choices->setObjectName(QStringLiteral("Choices"));
    layout->addWidget(m_choices, 0, Qt::AlignHCenter);
    connect(m_choices, &forms::ChoiceGroup::chosen, this,
            [this](int option) { m_session.answer(option, now()); });

    auto *verdict = new QHBoxLayout;
    m_mark = new QLabel(page);
    m_verdict = new QLabel(page);
    m_verdict->setObjectName(QStringLiteral("Verdict"));
    m_verdict->setFont(emphasised(m_verdict->font(), 1.2));
    verdict->addWidget(m_mark);
    verdict->addWidget(m_verdict, 1);
    layout->addLayout(verdict);
    m_signText = new QLabel(page);
    m_signText->setObjectName(QStringLiteral("SignText"));
    // Left to itself QLabel guesses the format, and a text that looked like HTML would be rendered
    // as such.
    m_signText->setTextFormat(Qt::PlainText);
    m_signText->setWordWrap(true);
    m_signText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_signText);
    // For a sign whose box says no more than its name: what it means.
    m_meaning = new QLabel(page);
    m_meaning->setObjectName(QStringLiteral("Meaning"));
    m_meaning->setTextFormat(Qt::PlainText);
    m_meaning->setWordWrap(true);
    m_meaning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_meaning, 1);

    m_next = button("Далее", page);
    m_next->setObjectName(QStringLiteral("Next"));
    // Lets eventFilter() see this button's keys before the button does.
    m_next->installEventFilter(this);
    layout->addLayout(buttonRow({m_next}));
    connect(m_next, &QPushButton::clicked, this, &TrainerDialog::goOn);
    return page;
}

QWidget *TrainerDialog::makeResultPage()
{
    auto [page, layout] = newPage("ResultPage");
    m_resultTitle = new QLabel(page);
    m_resultScore = new QLabel(page);
    m_resultTime = new QLabel(page);
    m_missedTitle = new QLabel(page);
    m_resultTitle->setObjectName(QStringLiteral("ResultTitle"));
    m_resultScore->setObjectName(QStringLiteral("ResultScore"));
    m_resultTime->setObjectName(QStringLiteral("ResultTime"));
    m_resultTitle->setFont(emphasised(m_resultTitle->font(), 1.4));
    m_resultScore->setFont(emphasised(m_resultScore->font(), 1));
    for (QLabel *l : {m_resultTitle, m_resultScore, m_resultTime, m_missedTitle})
        layout->addWidget(l);

    m_missed = new QListWidget(page);
    m_missed->setObjectName(QStringLiteral("Missed"));
    m_missed->setIconSize(kMissedIcon);
    m_missed->setAccessibleName(text("Ошибки"));
    m_missedTitle->setBuddy(m_missed);
    layout->addWidget(m_missed, 1);

    m_again = button("Ещё раз", page);
    m_repeatMissed = button("Повторить ошибки", page);
    m_showSign = button("Показать в каталоге", page);
    QPushButton *close = button("Закрыть", page);
    m_again->setObjectName(QStringLiteral("Again"));
    m_repeatMissed->setObjectName(QStringLiteral("RepeatMissed"));
    m_showSign->setObjectName(QStringLiteral("ShowInCatalogue"));
    close->setObjectName(QStringLiteral("CloseResult"));
    layout->addLayout(buttonRow({m_again, m_repeatMissed, m_showSign, close}));
    // start() stores whatever choice it is given as the last round, so after «Повторить ошибки»
    // this button repeats that practice round, not the one before it.
    connect(m_again, &QPushButton::clicked, this, [this] {
        if (m_lastRound)
            start(*m_lastRound);
    });
    connect(m_repeatMissed, &QPushButton::clicked, this, [this] {
        catalogue::RoundChoice c = m_lastRound.value_or(catalogue::RoundChoice{});
        if (c.mistakesAllowed) { // the exam's mistakes are practised, not examined again
            c = {};
            c.ask = Ask::Both;
        }
        // Copied into `c` because start() clears m_roundMissed before it hands the choice to the
        // session. The count of 0 asks about every one of them.
        c.figures = m_roundMissed;
        c.count = 0;
        start(c);
    });
    connect(m_showSign, &QPushButton::clicked, this, &TrainerDialog::showInCatalogue);
    connect(m_missed, &QListWidget::itemActivated, this, &TrainerDialog::showInCatalogue);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    forms::giveAccessKeys({m_again, m_repeatMissed, m_showSign, close});
    return page;
}

std::optional<int> TrainerDialog::run(int section)
{
    // The owner's section is ticked only once, the first time a valid one comes; later runs keep
    // the user's own ticks. A number out of range is ignored and leaves this to a later run.
    if (!m_sectionChosen && section >= 1 && section <= m_sections.size()) {
        m_sections[section - 1]->setChecked(true);
        m_sectionChosen = true;
    }
    m_showTile.reset();
    const bool none = m_session.mistakes().empty();
    // With no mistakes on record the choice is disabled, and if it was still selected «Разделы:»
    // takes its place.
    m_mistakes->setEnabled(!none);
    if (none && m_mistakes->isChecked())
        m_someSections->setChecked(true);
    showPage(Page::Choose);
    const QPointer<QWidget> owner = parentWidget();
    exec();
    // When the dialog is closed in the middle of a timed round, finish() has not stopped the
    // ticks.
    m_ticker->stop();
    // Without a window manager to hand the keyboard back, it would go nowhere.
    if (owner && owner->isVisible())
        owner->activateWindow();
    return m_showTile;
}

TrainerDialog::Page TrainerDialog::page() const
{
    return Page(m_pages->currentIndex());
}

// The default button follows the page, so Enter acts on one that is in view. Only the choice page
// gets its focus here; ask() and finish() place it themselves once their controls are filled.
void TrainerDialog::showPage(Page page)
{
    m_pages->setCurrentIndex(int(page));
    QPushButton *first = page == Page::Choose ? m_start : page == Page::Question ? m_next : m_again;
    first->setDefault(true);
    if (page == Page::Choose)
        m_start->setFocus(Qt::OtherFocusReason);
}

// For «Все знаки» both lists stay empty, and «Разделы:» with no box ticked yields that same
// choice.
catalogue::RoundChoice TrainerDialog::chosenRound() const
{
    catalogue::RoundChoice c;
    if (m_mistakes->isChecked()) {
        c.figures = m_session.mistakes();
    } else if (m_someSections->isChecked()) {
        for (int i = 0; i < m_sections.size(); ++i)
            if (m_sections[i]->isChecked())
                c.sections.push_back(i + 1);
    }
    // checkedId() is -1 when no button is checked; the lower bound turns that into the first entry
    // instead of an index outside the array.
    c.count = kCounts[std::max(0, m_count->checkedId())];
    c.ask = kKinds[std::max(0, m_kind->checkedId())];
    return c;
}

// m_lastRound and m_roundMissed are renewed before the session starts, since judge() and finish()
// work with them. `choice` may refer to m_lastRound's own value, as it does from «Ещё раз»; the
// assignment then changes nothing.
void TrainerDialog::start(const catalogue::RoundChoice &choice)
{
    m_lastRound = choice;
    m_roundMissed.clear();
    m_session.start(choice, now());
    if (choice.timeLimit)
        m_ticker->start();
    else
        m_ticker->stop();
}

void TrainerDialog::startExam()
{
    start(catalogue::examChoice());
}

void TrainerDialog::ask(const catalogue::Question &q, const catalogue::Progress &progress)
{
    showPage(Page::Question);
    showProgress(progress);
    const bool byPicture = q.ask == Ask::PictureToName;
    m_prompt->setText(text(byPicture ? "Как называется этот знак?" : "Какой знак называется так?"));
    m_picture->setVisible(byPicture);
    m_name->setVisible(!byPicture);
    if (byPicture) {
        m_picture->setPicture(signPictureOf(q.tile), signVector(q.tile));
        // What it shows, never what it is called.
        m_picture->setAccessibleDescription(fromUtf8(catalogue::appearanceOf(q.tile)));
    } else {
        m_name->setText(titleOf(q.figure));
    }

    // The options keep the order of q.options, so that an index means the same option to the
    // button group and to the session.
    std::vector<forms::ChoiceGroup::Choice> choices;
    for (std::size_t i = 0; i < q.options.size(); ++i) {
        const catalogue::Option &o = q.options[i];
        if (byPicture) {
            choices.push_back({titleOf(o.figure), forms::Picture(), QString()});
        } else {
            // Named by what they show, as a screen reader's user tells them apart.
            choices.push_back(
                {{}, signPictureOf(o.tile), fromUtf8(catalogue::appearanceOf(o.tile)), signVector(o.tile)});
        }
    }
    // Heard as the keyboard comes to the options: the question, and the sign
    // by what it shows (never by its name) or the name asked for.
    m_choices->setAccessibleName(m_prompt->text() + QLatin1Char(' ') +
                                 (byPicture ? fromUtf8(catalogue::appearanceOf(q.tile)) : m_name->text()));
    m_choices->setChoices(choices, byPicture ? 1 : 2, byPicture ? kNameButton : kPictureButton);
    m_mark->clear();
    m_verdict->clear();
    m_verdict->setAccessibleDescription(QString());
    m_signText->clear();
    m_meaning->clear();
    m_next->setEnabled(false);
    // Comes last, when the options have their new names, because the arriving focus makes a screen
    // reader read them. The question must have at least one option.
    m_choices->button(0)->setFocus(Qt::OtherFocusReason);
}

void TrainerDialog::judge(const catalogue::Question &q, int chosen, bool right,
                          const catalogue::Progress &progress)
{
    // A figure missed twice in a round is kept once, so the list to repeat holds no duplicates.
    if (!right && std::ranges::find(m_roundMissed, q.figure) == m_roundMissed.end())
        m_roundMissed.push_back(q.figure);
    m_judgedAt = now();
    showProgress(progress);
    m_choices->mark(q.right, chosen);
    m_mark->setPixmap(forms::answerMark(right, 24, devicePixelRatioF()));
    m_verdict->setText(right ? text("Верно") : text("Неверно"));
    m_signText->setText(boxText(q.tile));
    m_meaning->setText(meaningOf(q.figure));
    // Must precede the setFocus() below: a disabled button cannot take the focus.
    m_next->setEnabled(true);
    // After a wrong answer this reads «Неверно. Верный ответ: », the sign's title, its lines, and
    // its meaning on a new line if there is one. After a right answer the title is left out.
    m_verdict->setAccessibleDescription(
        m_verdict->text() + QStringLiteral(". ") +
        (right ? QString() : text("Верный ответ: ") + titleOf(q.figure) + QStringLiteral(". ")) +
        m_signText->text() +
        (m_meaning->text().isEmpty() ? QString() : QLatin1Char('\n') + m_meaning->text()));
    m_next->setFocus(Qt::OtherFocusReason);
    // Said at once, after «Далее» as it takes the keyboard.
    forms::announce(this, m_verdict->accessibleDescription());
}

void TrainerDialog::finish(const catalogue::Result &r, catalogue::Time taken)
{
    m_ticker->stop();
    showPage(Page::Result);
    // A set mistakesAllowed marks an exam. Only then is r.passed dereferenced, so for other rounds
    // it may be empty.
    const bool exam = m_lastRound && m_lastRound->mistakesAllowed;
    if (exam)
        m_resultTitle->setText(text(*r.passed ? "Экзамен сдан" : "Экзамен не сдан"));
    else
        m_resultTitle->setText(text("Итоги"));
    m_resultScore->setText(QStringLiteral("Верно %1 из %2").arg(r.right).arg(r.total));
    // The end of time is noticed at a tick, which can come late, so the time shown is held to the
    // limit. With a limit of 1200 s, a round ended at 1203 s reads «20 мин 0 с».
    if (m_lastRound && m_lastRound->timeLimit)
        taken = std::min(taken, *m_lastRound->timeLimit);
    m_resultTime->setText(text("Время: ") + duration(taken) + (r.timeUp ? text(". Время вышло") : QString()));
    m_missed->clear();
    for (int label : r.missed) {
        const int tile = catalogue::labelOf(label)->figure->tiles[0];
        // Every icon of one size, the picture centred in it: the names stand in a column.
        auto *item = new QListWidgetItem(
            forms::pictureIcon(signPictureOf(tile)),
            QString::fromStdString(catalogue::captionLine(*catalogue::labelOf(label)->figure)), m_missed);
        // showInCatalogue() reads the tile back from here. A figure with several pictures is
        // represented by its first.
        item->setData(Qt::UserRole, tile);
    }
    m_missedTitle->setText(r.missed.empty() ? text("Ошибок нет.") : text("Ошибки:"));
    // What a screen reader says as the keyboard lands on the first button.
    QStringList summary{m_resultTitle->text(), m_resultScore->text(), m_resultTime->text()};
    if (!r.missed.empty())
        summary << text("Ошибок: ") + QString::number(r.missed.size());
    m_again->setAccessibleDescription(summary.join(QStringLiteral(". ")));
    // With a row already current, «Показать в каталоге» has a sign to show at once.
    if (!r.missed.empty())
        m_missed->setCurrentRow(0);
    m_missed->setEnabled(!r.missed.empty());
    // Goes by m_roundMissed, which this button replays, while the buttons and list around it go by
    // r.missed, which fills the list on show.
    m_repeatMissed->setEnabled(!m_roundMissed.empty());
    m_showSign->setEnabled(!r.missed.empty());
    m_again->setFocus(Qt::OtherFocusReason);
}

// An empty `remaining` means there is no time limit, and the clock is hidden.
void TrainerDialog::showProgress(const catalogue::Progress &p)
{
    m_progress->setText(QStringLiteral("Вопрос %1 из %2").arg(p.question).arg(p.questions));
    m_score->setText(QStringLiteral("Верно: %1").arg(p.right));
    m_clockLabel->setVisible(p.remaining.has_value());
    if (p.remaining)
        m_clockLabel->setText(text("Осталось ") + minutesAndSeconds(*p.remaining));
}

void TrainerDialog::goOn()
{
    m_session.next(now());
}

void TrainerDialog::tick()
{
    // The session may end the round here when time runs out, and finish() then turns to the result
    // page. So the page is looked at only afterwards, and the clock is refreshed only while a
    // question is still on show.
    m_session.tick(now());
    if (page() == Page::Question)
        showProgress(m_session.progress(now()));
}

void TrainerDialog::showInCatalogue()
{
    // Serves both the button and the activation of a row, so it goes by the current row and does
    // nothing without one.
    const QListWidgetItem *item = m_missed->currentItem();
    if (!item)
        return;
    // Set before accept(), which ends exec() in run(); run() then returns it.
    m_showTile = item->data(Qt::UserRole).toInt();
    accept();
}

catalogue::Time TrainerDialog::now() const
{
    return m_clock ? m_clock() : catalogue::Time(m_steady.elapsed());
}

void TrainerDialog::keyPressEvent(QKeyEvent *event)
{
    // The digits answer wherever the keyboard is on the question.
    if (page() == Page::Question && m_choices->chooseByKey(*event))
        return;
    // Keys that are no answer, and keys on the other pages, keep QDialog's usual handling, such as
    // Esc to close.
    QDialog::keyPressEvent(event);
}

bool TrainerDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A key that goes on from a verdict must come after it has been seen:
    // one pressed twice in a hurry answers, and only answers.
    if (watched == m_next && event->type() == QEvent::KeyPress && now() - m_judgedAt < kVerdictPause) {
        // Only the keys that would press the button are swallowed, by returning true; Tab, Esc and
        // the rest still work during the pause. A mouse click is no key press and goes on at once.
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
