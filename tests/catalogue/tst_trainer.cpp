// The trainer's rounds: which signs they ask, the options they offer, how a
// missed sign comes back and how the answers score, and the exam's limits.

#include "catalogue/catalogue.h"
#include "catalogue/search.h"
#include "catalogue/signforms.h"
#include "catalogue/trainer.h"

#include <QtTest>

#include <set>

using namespace catalogue;
using namespace std::chrono_literals;

namespace {

// Searches the labels in order from 1 and returns the first whose figure has this number. As
// labels start at 1, 0 can stand for no match, and choice() passes such a 0 on to a round on
// purpose.
int labelNumbered(std::string_view number)
{
    for (int l = 1; l <= kLabelCount; ++l)
        if (labelOf(l)->figure->number == number)
            return l;
    return 0;
}

// Needs a label from 1 to kLabelCount, as the looked-up entry is dereferenced unchecked. The 0
// that labelNumbered() gives for no match must not come here.
QString numberOf(int label)
{
    return QString::fromUtf8(labelOf(label)->figure->number);
}

// Keeps the order of the labels, which lookAlikes() relies on when it cuts off the head of the
// list.
QStringList numbersOf(const std::vector<int> &labels)
{
    QStringList numbers;
    for (int l : labels)
        numbers << numberOf(l);
    return numbers;
}

// Dereferences the form without a check. formsOfEveryFigure() is the test that shows there is one
// for each label.
const SignForm &formOf(int label)
{
    return *signForm(labelOf(label)->figure->number);
}

// A title as a learner reads it: case, ё and the 2006 signs' quotes aside.
std::string readTitle(int label)
{
    QString t = QString::fromStdString(foldForSearch(labelOf(label)->figure->title));
    return t.remove(u'«').remove(u'»').toStdString();
}

// Answers every question (wrong where `wrong` says, by the order asked) and
// returns the labels asked, in order.
std::vector<int> play(Round &round, const std::function<bool(int asked)> &wrong = {})
{
    // The index given to `wrong` counts from 0 and includes repeats, since they are asked through
    // the same loop. A miss picks the option after the right one, wrapping round: right 3 gives 0.
    // All answers come at 0ms, so a time limit cannot end the round here. A round with nothing to
    // ask returns an empty list.
    std::vector<int> asked;
    while (const Question *q = round.current()) {
        asked.push_back(q->figure);
        const bool miss = wrong && wrong(int(asked.size()) - 1);
        round.answer(miss ? (q->right + 1) % 4 : q->right, 0ms);
    }
    return asked;
}

// What a session showed, step by step, in a line each.
struct Recorder : Frontend {
    // The tests compare these lines word for word, so a change of wording here must be made in
    // their expected strings too.
    QStringList log;
    static QString of(const Progress &p)
    {
        return QStringLiteral("%1/%2 right %3").arg(p.question).arg(p.questions).arg(p.right);
    }
    void ask(const Question &, const Progress &p) override { log << "ask " + of(p); }
    void judge(const Question &, int, bool right, const Progress &p) override
    {
        // The brackets make the choice between the two words come first; the chosen one is then
        // joined to the progress text.
        log << (right ? "right " : "wrong ") + of(p);
    }
    void finish(const Result &r, Time taken) override
    {
        // Both endings carry their own trailing space before the time: "finish 2/3 in 3000 ms", or
        // "finish 1/20 time up " and then the time.
        log << QStringLiteral("finish %1/%2 %3%4 ms")
                   .arg(r.right)
                   .arg(r.total)
                   .arg(r.timeUp ? "time up " : "in ")
                   .arg(taken.count());
    }
};

} // namespace

// Qt Test runs the private slots as tests and takes the rows of one from the slot of the same name
// ending in _data. Rounds and sessions here get a seeded random source and their times as
// arguments, so the results repeat and no test waits for a clock.
class tst_Trainer : public QObject
{
    Q_OBJECT
private slots:
    void forms_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("colours");
        // The enums travel as ints, the type of the columns, and forms() casts the found form's
        // fields the same way before comparing.
        auto row = [](const char *n, Shape s, Colours c) { QTest::newRow(n) << n << int(s) << int(c); };
        row("1.1", Shape::Triangle, Colours::WhiteRedRim);
        row("1.3.2", Shape::Cross, Colours::WhiteRedRim);
        row("1.4.4", Shape::Upright, Colours::RedWhiteStripes);
        row("2.1", Shape::Rhombus, Colours::YellowWhiteRim);
        row("2.4", Shape::InvertedTriangle, Colours::WhiteRedRim);
        row("2.5", Shape::Octagon, Colours::Red);
        row("3.1", Shape::Circle, Colours::Red);
        row("3.25", Shape::Circle, Colours::WhiteBlackRim);
        row("3.29", Shape::Circle, Colours::BlueRedRim);
        row("4.9.2", Shape::Circle, Colours::Blue);
        row("5.1", Shape::Square, Colours::Green);
        row("5.24", Shape::Pointer, Colours::Blue);
        row("6.11", Shape::Upright, Colours::BlueWhiteField);
        row("7.19", Shape::Wide, Colours::WhiteBlackRim);
        row("8.12", Shape::Circle, Colours::WhiteRedRim);
    }
    void forms()
    {
        QFETCH(QString, number);
        QFETCH(int, shape);
        QFETCH(int, colours);
        const SignForm *f = signForm(number.toStdString());
        QVERIFY(f);
        QCOMPARE(int(f->shape), shape);
        QCOMPARE(int(f->colours), colours);
    }

    void formsOfEveryFigure()
    {
        for (int l = 1; l <= kLabelCount; ++l)
            QVERIFY2(signForm(labelOf(l)->figure->number), qPrintable(numberOf(l)));
        // An unlisted number must give null and not some default form, or the loop above would
        // prove nothing.
        QVERIFY(!signForm("9.1"));
        QVERIFY(!signForm(""));
    }

    // Which signs a round asks: `total` distinct ones, each from `allowed`
    // (section numbers, or figure numbers when figures are given).
    void choice_data()
    {
        QTest::addColumn<QList<int>>("sections");
        QTest::addColumn<QStringList>("figures");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total");
        QTest::newRow("all, 10") << QList<int>{} << QStringList{} << 10 << 10;
        QTest::newRow("all, 20") << QList<int>{} << QStringList{} << 20 << 20;
        // A count of 0 asks for all the signs there are to choose from.
        QTest::newRow("all, every sign") << QList<int>{} << QStringList{} << 0 << kLabelCount;
        QTest::newRow("section 3, every sign") << QList<int>{3} << QStringList{} << 0 << 35;
        // A section named twice counts once: 9 signs of section 2 and 12 of section 6 make 21, not
        // 30.
        QTest::newRow("sections 2 and 6, twice") << QList<int>{2, 6, 2} << QStringList{} << 0 << 21;
        // The count is an upper limit: section 2 has 9 signs, so 20 asked for gives 9 and none is
        // repeated to fill up.
        QTest::newRow("fewer than asked") << QList<int>{2} << QStringList{} << 20 << 9;
        QTest::newRow("no such section") << QList<int>{9, 0} << QStringList{} << 10 << 0;
        // Four entries leave two signs: the second 3.27 is a duplicate, and 9.9 becomes label 0,
        // which the round must drop.
        QTest::newRow("mistakes") << QList<int>{} << QStringList{"3.27", "1.1", "3.27", "9.9"} << 10 << 2;
        // Given figures override the sections: neither of these two is in section 4, and both are
        // asked.
        QTest::newRow("mistakes over sections") << QList<int>{4} << QStringList{"5.16", "7.3.1"} << 20 << 2;
        // A negative count works like 0 and gives the whole section.
        QTest::newRow("negative count") << QList<int>{8} << QStringList{} << -1 << 17;
    }
    void choice()
    {
        QFETCH(QList<int>, sections);
        QFETCH(QStringList, figures);
        QFETCH(int, count);
        QFETCH(int, total);
        RoundChoice c;
        c.sections.assign(sections.begin(), sections.end());
        for (const QString &n : figures)
            c.figures.push_back(labelNumbered(n.toStdString())); // 0 for none
        c.count = count;
        Round round(c, seededRandom(7), 0ms);
        const std::vector<int> asked = play(round);
        QCOMPARE(int(asked.size()), total);
        // A set drops duplicates, so an equal size proves that no sign was asked twice. All
        // answers were right, so no repeats are due either.
        QCOMPARE(int(std::set<int>(asked.begin(), asked.end()).size()), total);
        for (int l : asked) {
            if (!figures.isEmpty())
                QVERIFY2(figures.contains(numberOf(l)), qPrintable(numberOf(l)));
            else if (!sections.isEmpty())
                QVERIFY2(sections.contains(labelOf(l)->section), qPrintable(numberOf(l)));
        }
        const Result r = round.result();
        QCOMPARE(r.total, total);
        QCOMPARE(r.right, total);
        // This holds for the row with no signs too: an empty round is finished from the start,
        // with 0 right of 0.
        QVERIFY(r.finished);
        QVERIFY(r.missed.empty());
        // `passed` is an optional, so this asks that it holds no value: outside the exam a round
        // is neither passed nor failed.
        QVERIFY(!r.passed);
    }

    // The options of a few thousand questions: four, the right one among
    // them, no two of one title, each shown by a tile of its own figure, and
    // likeness first: as many of the answer's form as there are, then of its
    // section. Prints how many share each.
    void options()
    {
        // `kinds` and `places` count how often each way of asking and each position of the right
        // option came up. 150 rounds of 20 signs, all answered right so that none comes back, make
        // 3000 questions.
        int wrongs = 0, sameForm = 0, sameSection = 0, kinds[2] = {}, places[4] = {};
        for (std::uint32_t seed = 1; seed <= 150; ++seed) {
            RoundChoice c;
            c.count = 20;
            c.ask = Ask::Both;
            Round round(c, seededRandom(seed), 0ms);
            while (const Question *q = round.current()) {
                ++kinds[q->ask == Ask::NameToPicture];
                ++places[q->right];
                QCOMPARE(q->options[std::size_t(q->right)].figure, q->figure);
                QCOMPARE(q->options[std::size_t(q->right)].tile, q->tile);
                const Figure *asked = labelOf(q->figure)->figure;
                std::set<std::string> titles;
                int form = 0, section = 0;
                for (const Option &o : q->options) {
                    QCOMPARE(entryOf(o.tile)->figure, labelOf(o.figure)->figure);
                    // insert() reports false for a title already in the set, so two options that
                    // read alike fail here. The right option is entered too, before the loop skips
                    // it, so a wrong one cannot share its title.
                    QVERIFY2(titles.insert(readTitle(o.figure)).second, asked->number.data());
                    if (o.figure == q->figure)
                        continue;
                    ++wrongs;
                    // Form comes before section: an option that has both in common with the answer
                    // counts in `form` alone. The check below counts the candidates in the same
                    // order.
                    if (formOf(o.figure).looksLike(formOf(q->figure)))
                        ++form;
                    else if (labelOf(o.figure)->section == labelOf(q->figure)->section)
                        ++section;
                    // Counted whatever the form, unlike `section`, so the two shares printed at
                    // the end overlap and may add up to more than 100 %.
                    sameSection += labelOf(o.figure)->section == labelOf(q->figure)->section;
                }
                sameForm += form;
                // What there was to choose from, by title.
                std::set<std::string> formTitles, sectionTitles;
                // Candidates are counted by title and not by sign, because a question may show a
                // title only once: five signs of one title can fill one place.
                for (int l = 1; l <= kLabelCount; ++l) {
                    if (readTitle(l) == readTitle(q->figure))
                        continue;
                    if (formOf(l).looksLike(formOf(q->figure)))
                        formTitles.insert(readTitle(l));
                    else if (labelOf(l)->section == labelOf(q->figure)->section)
                        sectionTitles.insert(readTitle(l));
                }
                // With two titles of the answer's form, both must be offered; with ten, all three
                // wrong options must be of that form.
                const int formWanted = std::min(3, int(formTitles.size()));
                QVERIFY2(form == formWanted, asked->number.data());
                // One title can belong to a sign of the right form and to another of the same
                // section. If the form left places free, all its titles are already used, so such
                // a title cannot fill a second place.
                for (const std::string &t : formTitles)
                    sectionTitles.erase(t);
                // With 2 options by form and 4 section titles left, min(3 - 2, 4) = 1 must come
                // from the section. With 3 by form, none may. If both run short, the origin of the
                // remaining options is not checked.
                QVERIFY2(section == std::min(3 - form, int(sectionTitles.size())), asked->number.data());
                round.answer(q->right, 0ms);
            }
        }
        // Guards against a generator that favours one way of asking or never puts the right option
        // in some position.
        QVERIFY(kinds[0] > 0 && kinds[1] > 0);
        for (int p : places)
            QVERIFY(p > 0);
        qInfo("%d wrong options: %d (%.1f %%) of the answer's form, %d (%.1f %%) of its section", wrongs,
              sameForm, 100.0 * sameForm / wrongs, sameSection, 100.0 * sameSection / wrongs);
    }

    void lookAlikes_data()
    {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QStringList>("first"); // in any order
        QTest::newRow("no stopping") << "3.27" << QStringList{"3.28", "3.29", "3.30"};
        QTest::newRow("even days") << "3.30" << QStringList{"3.29", "3.28", "3.27"};
        // Where a row names fewer than five signs, only that many at the head are compared; the
        // rest need only have different titles.
        QTest::newRow("level crossing") << "1.1" << QStringList{"1.2"};
        QTest::newRow("underpass") << "5.17" << QStringList{"5.16", "5.18"};
        QTest::newRow("end signs") << "3.21" << QStringList{"3.23", "3.25"};
        QTest::newRow("give way") << "2.4" << QStringList{"2.3.3", "2.5"}; // alone in its form
        QTest::newRow("railway approach") << "1.4.1" << QStringList{"1.3.2"};
    }
    void lookAlikes()
    {
        QFETCH(QString, figure);
        QFETCH(QStringList, first);
        const int label = labelNumbered(figure.toStdString());
        // The qualification is needed: inside the class the plain name would find this test slot
        // and not the catalogue's function.
        const std::vector<int> found = catalogue::lookAlikes(label, 5);
        QCOMPARE(int(found.size()), 5);
        const QStringList numbers = numbersOf(found);
        // Both lists are sorted, so the order within the head is free, but a listed sign that
        // comes after the head fails.
        QStringList head = numbers.mid(0, first.size());
        head.sort();
        first.sort();
        QCOMPARE(head, first);
        // Starts with the sign's own title, so a look-alike that reads the same as the sign itself
        // fails like a duplicate.
        std::set<std::string> titles{readTitle(label)};
        for (int l : found)
            QVERIFY2(titles.insert(readTitle(l)).second, qPrintable(numbers.join(' ')));
        // Label 0, which labelNumbered() gives for no match, has no look-alikes; without a count
        // the function returns three, as many as a question has wrong options.
        QVERIFY(catalogue::lookAlikes(0).empty());
        QCOMPARE(int(catalogue::lookAlikes(label).size()), 3);
    }

    // A missed sign comes back `gap` questions on (3 to 5, or sooner at the
    // end), until answered right; only its first answer scores.
    void repeats_data()
    {
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("missAt");    // which of the 10 first asks is missed
        QTest::addColumn<int>("missTimes"); // how many times in a row
        QTest::addColumn<int>("minGap");
        QTest::addColumn<int>("maxGap");
        QTest::newRow("missed once") << true << 0 << 1 << 3 << 5;
        QTest::newRow("missed twice") << true << 0 << 2 << 3 << 5;
        // Missing the ninth of ten leaves one question, so the sign returns either at once (gap 1)
        // or after that one (gap 2).
        QTest::newRow("near the end") << true << 8 << 1 << 1 << 2;
        // After the last sign nothing is left to put in between, so it comes straight back, both
        // times.
        QTest::newRow("the last") << true << 9 << 2 << 1 << 1;
        // The sign is asked once, so there is no gap to measure and the two zeros are not used.
        QTest::newRow("no repeats") << false << 4 << 1 << 0 << 0;
    }
    void repeats()
    {
        QFETCH(bool, repeat);
        QFETCH(int, missAt);
        QFETCH(int, missTimes);
        QFETCH(int, minGap);
        QFETCH(int, maxGap);
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            RoundChoice c;
            c.repeatMissed = repeat;
            Round round(c, seededRandom(seed), 0ms);
            // Labels start at 1, so 0 matches no question until the sign to miss has been picked.
            int missedLabel = 0, misses = 0, firsts = 0;
            std::vector<int> at; // where the missed sign was asked
            std::vector<int> asked;
            while (const Question *q = round.current()) {
                const int index = int(asked.size());
                asked.push_back(q->figure);
                bool miss = false;
                // `firsts` goes up only when the question is no repeat, because && stops before it
                // otherwise. So missAt counts first askings, whatever repeats come between.
                if (!q->repeat && firsts++ == missAt)
                    missedLabel = q->figure;
                if (q->figure == missedLabel) {
                    // Must come before the push: `at` is empty only at the first asking, the one
                    // time the sign may not be marked as a repeat.
                    QCOMPARE(q->repeat, !at.empty());
                    at.push_back(index);
                    miss = misses < missTimes;
                    misses += miss;
                }
                // Adding 3 picks the option before the right one: right 0 gives 3, right 2 gives
                // 1.
                QCOMPARE(round.answer(miss ? (q->right + 3) % 4 : q->right, 0ms), std::optional<bool>(!miss));
            }
            // A miss adds one question to the round: missed twice, the ten signs take 12
            // questions, and the missed one is asked three times.
            QCOMPARE(int(asked.size()), 10 + (repeat ? missTimes : 0));
            QCOMPARE(int(at.size()), repeat ? missTimes + 1 : 1);
            for (std::size_t k = 1; k < at.size(); ++k) {
                QVERIFY2(at[k] - at[k - 1] >= minGap, qPrintable(QString::number(at[k] - at[k - 1])));
                QVERIFY2(at[k] - at[k - 1] <= maxGap, qPrintable(QString::number(at[k] - at[k - 1])));
            }
            const Result r = round.result();
            // Repeats leave the score alone: the total stays 10, the later right answer does not
            // bring `right` back to 10, and a sign missed twice is listed once.
            QCOMPARE(r.total, 10);
            QCOMPARE(r.right, 9);
            QCOMPARE(r.missed, std::vector<int>{missedLabel});
        }
    }

    void answersOutOfRange()
    {
        Round round({}, seededRandom(3), 0ms);
        // A copy, so that it still shows the old question if a refused answer should wrongly move
        // the round on.
        const Question before = *round.current();
        // No value means that nothing was judged, which differs from false, a wrong answer. The
        // question stays and the score is untouched.
        QCOMPARE(round.answer(-1, 0ms), std::nullopt);
        QCOMPARE(round.answer(4, 0ms), std::nullopt);
        QCOMPARE(round.current()->figure, before.figure);
        QCOMPARE(round.result().right, 0);
        QVERIFY(round.result().missed.empty());
    }

    // The exam: 20 signs, no second chances, failed and over at the third
    // mistake, or when its 20 minutes run out.
    void exam_data()
    {
        QTest::addColumn<int>("mistakes");
        QTest::addColumn<int>("stopAfter"); // answers given before the time runs out; 20: in time
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<bool>("timeUp");
        QTest::newRow("clean") << 0 << 20 << 20 << true << false;
        QTest::newRow("two mistakes") << 2 << 20 << 20 << true << false;
        QTest::newRow("three mistakes") << 3 << 20 << 3 << false << false;
        // Twelve answers are in time and the thirteenth comes too late, so 13 questions are seen
        // but only 12 count.
        QTest::newRow("out of time") << 0 << 12 << 13 << false << true;
        QTest::newRow("out of time after two mistakes") << 2 << 5 << 6 << false << true;
    }
    void exam()
    {
        QFETCH(int, mistakes);
        QFETCH(int, stopAfter);
        QFETCH(int, asked);
        QFETCH(bool, passed);
        QFETCH(bool, timeUp);
        const Time start = 1000h; // any start: the round counts from it
        Round round(examChoice(), seededRandom(11), start);
        QCOMPARE(round.remaining(start), std::optional<Time>(20min));
        int n = 0, kinds[2] = {};
        while (const Question *q = round.current()) {
            ++kinds[q->ask == Ask::NameToPicture];
            QVERIFY(!q->repeat);
            const bool late = n == stopAfter;
            // Spreads the answers evenly up to the last valid moment: the first comes at 59,999 ms
            // and the twentieth (n = 19) at 20min - 1ms. A late answer comes at exactly 20min,
            // which is already over the limit.
            const Time now = late ? start + 20min : start + (20min - 1ms) * (n + 1) / 20;
            const bool miss = n < mistakes;
            const std::optional<bool> right = round.answer(miss ? (q->right + 1) % 4 : q->right, now);
            ++n;
            // The late answer gets no verdict, even though the right option was picked.
            QCOMPARE(right, late ? std::nullopt : std::optional<bool>(!miss));
            if (n == mistakes && mistakes > 2)
                QCOMPARE(round.result().passed, std::optional<bool>(false)); // said at once
            if (n < 20 && !late && mistakes <= 2)
                QCOMPARE(round.result().passed, std::nullopt); // not yet decided
        }
        QCOMPARE(n, asked);
        const Result r = round.result();
        QCOMPARE(r.total, 20);
        // Leaves out the late question: min(5, 6) = 5 answered with two mistakes gives 3 right and
        // 2 missed. For three mistakes min(20, 3) = 3 gives 0 right, while the total stays 20.
        const int answered = std::min(stopAfter, asked);
        QCOMPARE(r.right, answered - std::min(mistakes, answered));
        QCOMPARE(int(r.missed.size()), std::min(mistakes, answered));
        QCOMPARE(r.passed, std::optional<bool>(passed));
        QCOMPARE(r.timeUp, timeUp);
        QVERIFY(r.finished);
        // Only a full exam must show both ways of asking; three questions could all be of one kind
        // by chance.
        if (asked == 20)
            QVERIFY(kinds[0] > 0 && kinds[1] > 0);
    }

    void examTimer()
    {
        Round round(examChoice(), seededRandom(5), 0ms);
        round.tick(20min - 1ms);
        QVERIFY(round.current());
        // The remaining time follows from the time passed in and not from the last tick, which was
        // later than 19min.
        QCOMPARE(round.remaining(19min), std::optional<Time>(1min));
        // The tick alone ends the round, with no answer given; from then on there is no current
        // question and answers are refused.
        round.tick(20min);
        QVERIFY(!round.current());
        QCOMPARE(round.remaining(20min), std::optional<Time>(0ms));
        QVERIFY(round.result().timeUp);
        QCOMPARE(round.result().passed, std::optional<bool>(false));
        QCOMPARE(round.answer(0, 20min), std::nullopt);
        QCOMPARE(Round({}, seededRandom(5), 0ms).remaining(1h), std::nullopt); // no limit
    }

    // The session steps ask, judge, ask ... finish, whatever the keys do.
    void sessionSteps()
    {
        Recorder view;
        Session session(view, seededRandom(3));
        QVERIFY(!session.answer(0, 0ms)); // nothing asked yet
        RoundChoice c;
        c.count = 3;
        session.start(c, 0ms);
        QCOMPARE(view.log, QStringList{"ask 1/3 right 0"});
        QVERIFY(!session.next(0ms)); // no verdict to pass
        // Kept as a number because it is used again after the answer, when the round may have
        // moved on.
        const int right = session.round()->current()->right;
        QVERIFY(session.answer((right + 1) % 4, 1s));
        // Refused although it names the right option: while the verdict shows, a second press must
        // not turn a miss into a hit.
        QVERIFY(!session.answer(right, 1s));            // the second press of a doubled key
        QCOMPARE(view.log.last(), "wrong 1/4 right 0"); // the sign comes back: four questions now
        QVERIFY(session.next(2s));
        QVERIFY(!session.next(2s));
        // Three questions are left: two new signs and the missed one. The last next() finds
        // nothing more to ask and finishes the session, which ends the loop.
        while (session.step() == Session::Step::Asking) {
            QVERIFY(session.answer(session.round()->current()->right, 3s));
            session.next(3s);
        }
        // 2 of 3, because the repeat answered right does not score; the time runs from the start
        // at 0ms to 3s.
        QCOMPARE(view.log.last(), "finish 2/3 in 3000 ms");
        QCOMPARE(view.log.filter("ask").size(), 4);
        QCOMPARE(view.log[view.log.size() - 2], "right 4/4 right 2");
        c.count = 2;
        session.start(c, 4s); // counted afresh
        QCOMPARE(view.log.last(), "ask 1/2 right 0");
    }

    // «Мои ошибки»: a sign missed stays in it until it is answered right at
    // its first asking in a later round; its second asking in the same round
    // does not clear it.
    void sessionMistakes()
    {
        Recorder view;
        Session session(view, seededRandom(8));
        RoundChoice c;
        c.sections = {3};
        c.count = 4;
        session.start(c, 0ms);
        std::vector<int> missed;
        // Misses the first two signs and answers the rest right, the repeats of those two
        // included.
        for (int n = 0; session.step() == Session::Step::Asking; ++n) {
            const Question q = *session.round()->current();
            const bool miss = n < 2;
            if (miss)
                missed.push_back(q.figure);
            session.answer(miss ? (q.right + 1) % 4 : q.right, 0ms);
            session.next(0ms);
        }
        QCOMPARE(session.mistakes(), missed);

        RoundChoice again;
        // The count keeps its default, but only the two missed signs can be asked.
        again.figures = session.mistakes();
        session.start(again, 0ms);
        // A copy, since its figure is compared after the answer. The sign must leave the mistakes
        // at the answer itself, without waiting for next().
        const Question first = *session.round()->current();
        session.answer(first.right, 0ms);
        QCOMPARE(session.mistakes().size(), std::size_t(1));
        QVERIFY(session.mistakes().front() != first.figure);
    }

    // The exam's clock ends it even while a verdict shows.
    void sessionTimeUp()
    {
        Recorder view;
        Session session(view, seededRandom(1));
        session.start(examChoice(), 0ms);
        QCOMPARE(session.progress(0ms).remaining, std::optional<Time>(20min));
        // No next() follows, so the verdict is still showing when the clock runs out.
        session.answer(session.round()->current()->right, 19min);
        session.tick(20min);
        QCOMPARE(session.step(), Session::Step::Over);
        // The answer given in time still counts; the time taken is left out of the comparison.
        QVERIFY(view.log.last().startsWith("finish 1/20 time up"));
        QVERIFY(!session.next(20min));
    }

    void sameSeedSameRound()
    {
        RoundChoice c;
        c.ask = Ask::Both;
        // Two sources of the same seed, one for each round: a shared one would hand them different
        // numbers.
        Round a(c, seededRandom(42), 0ms), b(c, seededRandom(42), 0ms);
        while (a.current()) {
            QCOMPARE(a.current()->figure, b.current()->figure);
            QCOMPARE(a.current()->tile, b.current()->tile);
            QCOMPARE(a.current()->right, b.current()->right);
            // Always choosing option 0 is wrong whenever the right one lies elsewhere, so the
            // placing of repeats is compared as well.
            a.answer(0, 0ms);
            b.answer(0, 0ms);
        }
        // The loop watches only `a`, so this makes sure that `b` ended at the same question.
        QVERIFY(!b.current());
    }
};

// Runs without a GUI application, as these tests use no windows or pictures.
QTEST_GUILESS_MAIN(tst_Trainer)
#include "tst_trainer.moc"
