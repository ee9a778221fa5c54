#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QTimer;
class QTreeWidget;

namespace forms {

// One row of the list: its text column by column, and what choosing it gives back.
struct FoundRow {
    QStringList columns;
    int id;
};

// A line to type in above the list of what it finds, refilled as the line
// changes, with the first row current. Keys that come faster than the finder
// answers are taken together: the list is refilled once for the line as they
// leave it, and before any key that acts on the list. Up, Down and the page
// keys move in the list from the line; Enter or a double-click chooses the
// current row and closes; Esc closes and chooses nothing. It belongs to its
// owner's window: it stays above it and is centred on it. A screen reader
// keeps the focus in the line and hears, through the announcer, how many
// rows the line found once the list has stood unchanged for a moment («Найдено: 12», «Ничего не
// найдено», also for Enter with nothing to choose) and each row that the
// keys from the line make current.
class FindDialog : public QDialog
{
    Q_OBJECT
public:
    using Finder = std::function<std::vector<FoundRow>(const QString &text)>;

    FindDialog(const QString &title, const QString &prompt, Finder finder, QWidget *owner);

    // Shows the dialog modally and returns the chosen row's id, or nothing
    // if it was closed without a choice.
    std::optional<int> choose();

    QLineEdit *line() const { return m_line; }
    QTreeWidget *list() const { return m_list; }
    // Set once a row is chosen, just before the dialog closes.
    std::optional<int> chosen() const { return m_chosen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refill();
    // Refills now if the line has changed since the last refill.
    void catchUp();
    void chooseCurrent();

    Finder m_finder;
    QLabel *m_prompt;
    QLineEdit *m_line;
    QTreeWidget *m_list;
    QTimer *m_refill;
    QTimer *m_settled; // from the last refill to telling a screen reader of it
    std::optional<int> m_chosen;
};

} // namespace forms
