#pragma once

#include "catalogue/trainer.h"

#include <QDialog>
#include <QElapsedTimer>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace forms {
class ChoiceGroup;
class PictureView;
} // namespace forms

// «Проверить себя»: rounds of questions on the signs, and the exam. A dialog
// of the main window's, made when first opened and kept for the run with
// its choices and the signs missed so far; it writes nothing anywhere.
class TrainerDialog : public QDialog, private catalogue::Frontend
{
    Q_OBJECT
public:
    // The time as the dialog reads it; a steady clock unless a test gives one.
    using Clock = std::function<catalogue::Time()>;

    explicit TrainerDialog(QWidget *owner, catalogue::Random random = {}, Clock clock = {});
    ~TrainerDialog() override;

    // Shows the trainer modally at its choice of round, the section given
    // chosen the first time. Returns the tile to show in the catalogue, if
    // that is how it was left.
    std::optional<int> run(int section);

    enum class Page { Choose, Question, Result };
    Page page() const;
    const catalogue::Session &session() const { return m_session; }
    // Moves the clock on, as its timer does: ends an exam whose time is up.
    void tick();

    // A verdict stays at least this long before a key goes on from it.
    static constexpr catalogue::Time kVerdictPause{400};

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ask(const catalogue::Question &question, const catalogue::Progress &progress) override;
    void judge(const catalogue::Question &question, int chosen, bool right,
               const catalogue::Progress &progress) override;
    void finish(const catalogue::Result &result, catalogue::Time taken) override;

    QWidget *makeChoosePage();
    QWidget *makeQuestionPage();
    QWidget *makeResultPage();
    void showPage(Page page);
    void showProgress(const catalogue::Progress &progress);
    catalogue::RoundChoice chosenRound() const;
    void start(const catalogue::RoundChoice &choice);
    void startExam();
    void goOn();
    void showInCatalogue();
    catalogue::Time now() const;

    catalogue::Session m_session;
    Clock m_clock;
    QElapsedTimer m_steady;
    std::optional<catalogue::RoundChoice> m_lastRound;
    std::vector<int> m_roundMissed;
    catalogue::Time m_judgedAt{};
    std::optional<int> m_showTile;
    bool m_sectionChosen = false;

    QStackedWidget *m_pages;
    // Choosing a round.
    QRadioButton *m_allSigns, *m_someSections, *m_mistakes;
    QList<QCheckBox *> m_sections;
    QButtonGroup *m_count, *m_kind;
    QPushButton *m_start, *m_exam;
    // A question.
    QLabel *m_progress, *m_score, *m_clockLabel, *m_prompt;
    forms::PictureView *m_picture;
    QLabel *m_name;
    forms::ChoiceGroup *m_choices;
    QLabel *m_mark, *m_verdict, *m_signText, *m_meaning;
    QPushButton *m_next;
    QTimer *m_ticker;
    // The result.
    QLabel *m_resultTitle, *m_resultScore, *m_resultTime, *m_missedTitle;
    QListWidget *m_missed;
    QPushButton *m_again, *m_repeatMissed, *m_showSign;
};
