/*
 * Builds rounds of questions about signs, judges the answers and leads a front end through them. A
 * Round shuffles figures into a queue and lays out one question at a time; each accepted answer
 * moves the queue on and prepares the next question or ends the round. A Session wraps one Round
 * at a time, alternates between asking and showing a verdict, and keeps the list of mistakes from
 * round to round. The caller passes the time into each call, so a time limit takes effect at the
 * next tick or answer.
 */
#include "catalogue/trainer.h"

#include "catalogue/catalogue.h"
#include "catalogue/search.h"
#include "catalogue/signforms.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <utility>

namespace catalogue {
namespace {

// A figure as the trainer sees it: where it stands in the catalogue, what it
// looks like, and its title as a learner reads it (the 2006 signs' titles are
// in quotes, «Опасная обочина» reads as 7.12's title does).
struct Sign {
    int label;
    int section;
    int index; // in catalogue order
    const Figure *figure;
    const SignForm *form;
    std::string title;
};

// Titles are compared in this folded form, so two signs that differ just in case, quotes or ё
// count as having the same title and are not offered together.
std::string readTitle(std::string_view title)
{
    std::string folded = foldForSearch(title);
    for (std::string_view quote : {"«", "»"})
        for (auto at = folded.find(quote); at != std::string::npos; at = folded.find(quote))
            folded.erase(at, quote.size());
    return folded;
}

// Built once, on first use, and constant afterwards, so pointers into it stay valid for the rest
// of the program.
const std::vector<Sign> &signs()
{
    static const std::vector<Sign> all = [] {
        std::vector<Sign> v;
        for (const Section &s : sections())
            for (std::size_t k = 0; k < s.figures.size(); ++k) {
                const Figure &f = s.figures[k];
                // v.size() is the count of signs so far, hence both the catalogue index and the
                // row of the form table. This pairing by position holds because the build checks
                // that both follow the same order.
                v.push_back({s.firstLabel + int(k), s.number, int(v.size()), &f, &kSignForms[v.size()],
                             readTitle(f.title)});
            }
        return v;
    }();
    return all;
}

// Gives nullptr for a label that names no figure. Figures are matched by address, not by number.
const Sign *signOf(int label)
{
    const Label *l = labelOf(label);
    if (!l)
        return nullptr;
    const auto &all = signs();
    const auto it = std::ranges::find(all, l->figure, &Sign::figure);
    return it == all.end() ? nullptr : &*it;
}

// How alike two signs are: 0 the same form and section, 1 the same form,
// 2 the same section, 3 neither.
int tierOf(const Sign &a, const Sign &b)
{
    // 1.1 and 8.7 are both red-rimmed triangles of different sections, which gives 1.
    const bool form = a.form->looksLike(*b.form), section = a.section == b.section;
    return form && section ? 0 : form ? 1 : section ? 2 : 3;
}

// Every other sign of another title, likest first.
std::vector<const Sign *> ranked(const Sign &sign)
{
    std::vector<const Sign *> v;
    for (const Sign &s : signs())
        if (s.title != sign.title)
            v.push_back(&s);
    // Within a tier the nearer sign in the catalogue comes first, and of two equally near the
    // earlier: for index 10, 9 precedes 11. No two signs share an index, so the order is fully
    // fixed.
    auto key = [&](const Sign *s) {
        return std::tuple(tierOf(sign, *s), std::abs(s->index - sign.index), s->index);
    };
    std::ranges::sort(v, {}, key);
    return v;
}

bool titleTaken(const Sign &s, const std::vector<const Sign *> &taken)
{
    return std::ranges::any_of(taken, [&](const Sign *t) { return t->title == s.title; });
}

// How many of the nearest signs of a tier the wrong options are drawn from:
// enough to vary, few enough that they stay neighbours.
constexpr std::size_t kNearest = 6;

} // namespace

// The engine lives inside the returned function, so equal seeds give equal sequences.
Random seededRandom(std::uint32_t seed)
{
    return [engine = std::mt19937(seed)]() mutable { return std::uint32_t(engine()); };
}

// The third miss ends the round, as the limit is passed at more than two.
RoundChoice examChoice()
{
    RoundChoice c;
    c.count = 20;
    c.ask = Ask::Both;
    c.repeatMissed = false;
    c.timeLimit = std::chrono::minutes(20);
    c.mistakesAllowed = 2;
    return c;
}

Round::Round(const RoundChoice &choice, Random random, Time start)
    : choice_(choice), random_(random ? std::move(random) : seededRandom(0)), start_(start)
{
    std::vector<int> pool;
    // Drops unknown labels and repeated ones. prepare() relies on this, as it uses the result of
    // signOf without a test.
    auto add = [&](int label) {
        if (signOf(label) && std::ranges::find(pool, label) == pool.end())
            pool.push_back(label);
    };
    if (!choice.figures.empty()) {
        for (int label : choice.figures)
            add(label);
    } else {
        for (const Sign &s : signs())
            if (choice.sections.empty() ||
                std::ranges::find(choice.sections, s.section) != choice.sections.end())
                add(s.label);
    }
    // A shuffle from the back: each place gets one of the labels not yet fixed. It must come
    // before the cut below, which would otherwise keep the first figures of the catalogue instead
    // of a random sample.
    for (std::size_t i = pool.size(); i > 1; --i)
        std::swap(pool[i - 1], pool[below(int(i))]);
    // A count of zero or less, or one beyond the pool, keeps all figures.
    if (choice.count > 0 && std::size_t(choice.count) < pool.size())
        pool.resize(std::size_t(choice.count));

    for (int label : pool)
        queue_.push_back({label, false});
    // Taken from the pool, so repeats queued later do not raise the total.
    result_.total = int(pool.size());
    prepare();
}

// A number from 0 to n - 1; n must be above zero.
int Round::below(int n)
{
    return int(random_() % std::uint32_t(n));
}

// Lays out the question at next_, or ends the round when the queue is used up, which happens at
// once for an empty pool.
void Round::prepare()
{
    question_.reset();
    if (next_ >= queue_.size()) {
        result_.finished = true;
        return;
    }
    const Pending &p = queue_[next_];
    const Sign &sign = *signOf(p.figure);
    auto tileOf = [&](const Sign &s) { return s.figure->tiles[std::size_t(below(s.figure->tileCount()))]; };

    Question q{};
    q.ask = choice_.ask == Ask::Both ? (below(2) ? Ask::NameToPicture : Ask::PictureToName) : choice_.ask;
    q.figure = p.figure;
    q.tile = tileOf(sign);
    q.repeat = p.repeat;

    // The wrong options: tier by tier, a few at random from its nearest signs.
    std::vector<const Sign *> wrong{&sign};
    const std::vector<const Sign *> candidates = ranked(sign);
    for (std::size_t i = 0; wrong.size() < q.options.size() && i < candidates.size();) {
        const int tier = tierOf(sign, *candidates[i]);
        std::vector<const Sign *> nearest;
        // Runs to the end of the tier even when nearest is full, so that the outer loop resumes at
        // the next tier. Of ten fitting signs, just the first six can be drawn.
        for (; i < candidates.size() && tierOf(sign, *candidates[i]) == tier; ++i)
            if (nearest.size() < kNearest && !titleTaken(*candidates[i], wrong) &&
                !titleTaken(*candidates[i], nearest))
                nearest.push_back(candidates[i]);
        while (wrong.size() < q.options.size() && !nearest.empty()) {
            const auto at = nearest.begin() + below(int(nearest.size()));
            wrong.push_back(*at);
            nearest.erase(at);
        }
    }

    q.right = below(int(q.options.size()));
    // wrong[0] is the asked sign itself, put there so that its title counts as taken; the wrong
    // options start at 1.
    std::size_t w = 1;
    for (int k = 0; k < int(q.options.size()); ++k) {
        if (k == q.right) {
            q.options[std::size_t(k)] = {sign.label, q.tile};
        } else {
            const Sign &s = *wrong[w++];
            q.options[std::size_t(k)] = {s.label, tileOf(s)};
        }
    }
    question_ = q;
}

const Question *Round::current() const
{
    return question_ ? &*question_ : nullptr;
}

// The clock is checked first, so a late answer is not counted. No value means that nothing was
// judged.
std::optional<bool> Round::answer(int option, Time now)
{
    tick(now);
    if (!question_ || option < 0 || option >= int(question_->options.size()))
        return std::nullopt;
    const Question &q = *question_;
    const bool right = option == q.right;
    // Score and missed list follow the first try alone. A repeat answered wrongly is still queued
    // again below.
    if (!q.repeat) {
        result_.right += right ? 1 : 0;
        if (!right)
            result_.missed.push_back(q.figure);
    }
    if (!right && choice_.repeatMissed) {
        // A few questions on, while the sign is still half-remembered.
        const std::size_t later = std::min(next_ + 3 + std::size_t(below(3)), queue_.size());
        // next_ still points at the answered question, so with next_ at 0 the repeat lands at 3, 4
        // or 5, after two to four others. Near the end it goes last.
        queue_.insert(queue_.begin() + std::ptrdiff_t(later), Pending{q.figure, true});
    }
    ++next_;
    if (choice_.mistakesAllowed && int(result_.missed.size()) > *choice_.mistakesAllowed) {
        // Failed: the rest would decide nothing.
        question_.reset();
        result_.finished = true;
        return right;
    }
    prepare();
    return right;
}

void Round::tick(Time now)
{
    if (question_ && choice_.timeLimit && now - start_ >= *choice_.timeLimit) {
        question_.reset();
        result_.finished = true;
        result_.timeUp = true;
    }
}

// No value without a limit, and zero once no question is open.
std::optional<Time> Round::remaining(Time now) const
{
    if (!choice_.timeLimit)
        return std::nullopt;
    if (!question_)
        return Time{0};
    return std::max(Time{0}, *choice_.timeLimit - (now - start_));
}

Result Round::result() const
{
    // Too many misses fail the round at once; otherwise the verdict waits for the end, and running
    // out of time fails it.
    Result r = result_;
    if (choice_.mistakesAllowed) {
        if (int(r.missed.size()) > *choice_.mistakesAllowed)
            r.passed = false;
        else if (r.finished)
            r.passed = !r.timeUp;
    }
    return r;
}

Session::Session(Frontend &frontend, Random random)
    : frontend_(frontend), random_(random ? std::move(random) : seededRandom(std::random_device{}()))
{}

void Session::start(const RoundChoice &choice, Time now)
{
    round_.emplace(choice, random_, now);
    started_ = now;
    judgedNumber_ = 0;
    askOrFinish(now);
}

// The round has already moved on while a verdict shows, so the number of the judged question is
// used until next().
Progress Session::progress(Time now) const
{
    if (!round_)
        return {};
    const Result r = round_->result();
    const bool judging = step_ == Step::Judged;
    return {judging ? judgedNumber_ : round_->asked(),
            judging ? std::max(round_->questions(), judgedNumber_) : round_->questions(), r.right,
            round_->remaining(now)};
}

bool Session::answer(int option, Time now)
{
    if (step_ != Step::Asking)
        return false;
    // Copied, because the round replaces its question while answering.
    const Question asked = *round_->current();
    const int number = round_->asked();
    const std::optional<bool> right = round_->answer(option, now);
    if (!right) {
        // Out of range, or too late: the clock has ended it.
        if (!round_->current())
            askOrFinish(now);
        return false;
    }
    // A right first answer clears the figure from the mistakes, a wrong one adds it once; repeats
    // change nothing.
    if (!asked.repeat) {
        const auto known = std::ranges::find(mistakes_, asked.figure);
        if (*right && known != mistakes_.end())
            mistakes_.erase(known);
        else if (!*right && known == mistakes_.end())
            mistakes_.push_back(asked.figure);
    }
    judged_ = asked;
    judgedNumber_ = number;
    // Set before the call below, as progress() reads it.
    step_ = Step::Judged;
    frontend_.judge(judged_, option, *right, progress(now));
    return true;
}

bool Session::next(Time now)
{
    if (step_ != Step::Judged)
        return false;
    askOrFinish(now);
    return true;
}

void Session::tick(Time now)
{
    // Leaving out Over keeps later ticks from announcing the same result again.
    if (!round_ || step_ == Step::Over || step_ == Step::Idle)
        return;
    round_->tick(now);
    if (round_->result().timeUp) {
        step_ = Step::Asking; // the verdict showing, if any, gives way to the result
        askOrFinish(now);
    }
}

void Session::askOrFinish(Time now)
{
    if (const Question *q = round_->current()) {
        step_ = Step::Asking;
        frontend_.ask(*q, progress(now));
        return;
    }
    step_ = Step::Over;
    frontend_.finish(round_->result(), now - started_);
}

std::vector<int> lookAlikes(int figure, int count)
{
    std::vector<int> labels;
    const Sign *sign = signOf(figure);
    if (!sign)
        return labels;
    std::vector<const Sign *> taken;
    for (const Sign *s : ranked(*sign)) {
        // Signs come likest first, so the first one in tier 3 means that no later one shares form
        // or section.
        if (int(taken.size()) >= count || tierOf(*sign, *s) == 3)
            break;
        if (!titleTaken(*s, taken)) {
            taken.push_back(s);
            labels.push_back(s->label);
        }
    }
    return labels;
}

} // namespace catalogue
