#pragma once

// The trainer's rounds: which signs are asked, with which options, and how the
// answers score. No widgets and no clocks of its own: the front end passes the
// time in and shows what a round returns. Figures are named by their labels
// (see labelOf), pictures by their tiles.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace catalogue {

// Numbers at random, the round's only source of chance.
using Random = std::function<std::uint32_t()>;
// A seeded sequence, the same for the same seed.
Random seededRandom(std::uint32_t seed);

// The time as the front end reads it, from any fixed start.
using Time = std::chrono::milliseconds;

enum class Ask {
    PictureToName, // «Знак → название»: a tile shown, four names offered
    NameToPicture, // «Название → знак»: a name shown, four tiles offered
    Both,          // either, at random for each question
};

struct RoundChoice {
    std::vector<int> sections; // section numbers; none means all eight
    std::vector<int> figures;  // labels (the signs missed before); if any, they are the choice
    int count = 10;            // how many signs; 0 or more than there are: every sign of the choice
    Ask ask = Ask::PictureToName;
    bool repeatMissed = true;           // ask a missed sign again later, until answered right
    std::optional<Time> timeLimit;      // the round ends when it has run this long
    std::optional<int> mistakesAllowed; // an exam: passed with at most this many, over at one more
};

// 20 signs from every section, both kinds of question, at most two mistakes,
// 20 minutes, and no second chances: a third mistake ends it.
RoundChoice examChoice();

struct Option {
    int figure; // label
    int tile;   // the picture shown for it
};

struct Question {
    Ask ask;    // PictureToName or NameToPicture
    int figure; // the label of the sign asked
    int tile;   // its picture (shown, or among the options)
    std::array<Option, 4> options;
    int right;   // the index of the right option
    bool repeat; // asked again after a wrong answer
};

struct Result {
    int right = 0;           // signs answered right the first time
    int total = 0;           // signs in the round
    std::vector<int> missed; // labels answered wrong, in the order missed
    bool finished = false;   // every question answered, or the time up
    bool timeUp = false;
    std::optional<bool> passed; // exams only
};

class Round
{
public:
    // The choice names no sign at all: the round is over from the start.
    Round(const RoundChoice &choice, Random random, Time start);

    // The question to answer; nothing once the round is over.
    const Question *current() const;
    // Whether the option was right. An answer after the time limit is not
    // taken: the round ends there and says so; nullopt then, or when over.
    std::optional<bool> answer(int option, Time now);
    // For the front end's timer: ends the round if its time has run out.
    void tick(Time now);
    // What is left of the time limit (zero when over); nullopt without one.
    std::optional<Time> remaining(Time now) const;

    Result result() const;
    // Questions asked so far, the current one included, and all there will
    // be as the round stands: a missed sign's second asking adds one.
    int asked() const { return int(next_) + (question_ ? 1 : 0); }
    int questions() const { return result_.finished ? int(next_) : int(queue_.size()); }

private:
    struct Pending {
        int figure;
        bool repeat;
    };
    void prepare();
    int below(int n);

    RoundChoice choice_;
    Random random_;
    Time start_;
    std::vector<Pending> queue_;
    std::size_t next_ = 0;
    std::optional<Question> question_;
    std::vector<int> answered_; // labels given a first answer
    Result result_;
};

// Where a round stands, as the trainer's window shows it.
struct Progress {
    int question = 0; // «Вопрос 7 из 20»: the current question, from 1
    int questions = 0;
    int right = 0;                 // first answers right so far
    std::optional<Time> remaining; // of an exam's time
};

// What the trainer's window does at each step of a round; the widgets
// implement it, and tests put a recorder in their place.
class Frontend
{
public:
    virtual ~Frontend() = default;
    virtual void ask(const Question &question, const Progress &progress) = 0;
    // The answer taken: `chosen` is the option picked.
    virtual void judge(const Question &question, int chosen, bool right, const Progress &progress) = 0;
    // The round is over: every question answered, or the time up.
    virtual void finish(const Result &result, Time taken) = 0;
};

// The trainer over one run of the program: rounds one after another, and
// the signs missed in them («Мои ошибки») until they are answered right. It
// steps ask, judge, ask, ..., finish; an answer is taken only while a
// question waits for one, and the next question only after its verdict, so
// no key pressed twice can answer twice or pass a verdict by.
class Session
{
public:
    explicit Session(Frontend &frontend, Random random = {});

    void start(const RoundChoice &choice, Time now);
    // False when no question waits for an answer.
    bool answer(int option, Time now);
    // On from a verdict; false when there is none showing.
    bool next(Time now);
    // The clock: ends an exam whose time is up, even mid-verdict.
    void tick(Time now);

    enum class Step { Idle, Asking, Judged, Over };
    Step step() const { return step_; }
    const Round *round() const { return round_ ? &*round_ : nullptr; }
    Progress progress(Time now) const;
    // Missed signs, the oldest first, less those since answered right.
    const std::vector<int> &mistakes() const { return mistakes_; }

private:
    void askOrFinish(Time now);

    Frontend &frontend_;
    Question judged_{};
    int judgedNumber_ = 0;
    Random random_;
    std::optional<Round> round_;
    Time started_{};
    Step step_ = Step::Idle;
    std::vector<int> mistakes_;
};

// The signs most easily taken for this one, likest first: the same form and
// section, then the same form elsewhere, then the same section; nearer numbers
// before farther ones. Never one of its variants (a sign of the same title),
// and no two of the same title. Nothing for a label of no figure.
std::vector<int> lookAlikes(int figure, int count = 3);

} // namespace catalogue
