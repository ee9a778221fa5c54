#pragma once

#include "forms/picture.h"
#include "forms/pictureview.h"

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

#include <span>
#include <vector>

class QKeyEvent;

namespace forms {

class ChoiceGroup;

// One option of a choice group: a push button that shows a text or a
// picture, the digit that chooses it, and once the choice is made a mark
// of whether it was the right one.
class ChoiceButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Mark { None, Right, Wrong };

    ChoiceButton(int index, ChoiceGroup *group);

    int index() const { return m_index; }
    Mark mark() const { return m_mark; }
    const Picture &picture() const { return m_picture.picture(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class ChoiceGroup;
    // Where the picture may lie: inside the edge.
    QRect room() const;

    ChoiceGroup *m_group;
    int m_index;
    EnlargedPicture m_picture;
    Mark m_mark = Mark::None;
};

// Options to choose one of, as buttons in a grid, read row by row: by a
// click, by the digit of its place (1 for the first), or by the arrows and
// Enter or Space. One choice is taken for each set of options: once it is
// made the group takes no other until it is given new ones, however often
// a key goes down. Then it marks the right option and a wrong one chosen,
// by shape as well as colour.
class ChoiceGroup : public QWidget
{
    Q_OBJECT
public:
    struct Choice {
        QString text;    // shown when there is no picture
        Picture picture; // shown up to twice its designed size, to fit its button
        QString accessibleName;
        VectorPicture vector = {}; // its vector form, drawn in place of the picture
    };

    explicit ChoiceGroup(QWidget *parent = nullptr);

    // New options, open for a choice; the first has the keyboard if the group had it.
    void setChoices(std::span<const Choice> choices, int columns, QSize buttonSize);
    // Marks the right option and, if another, the one chosen.
    void mark(int right, int chosen);
    bool isOpen() const { return m_open; }
    int count() const { return int(m_buttons.size()); }
    ChoiceButton *button(int index) const { return m_buttons.at(std::size_t(index)); }

    // A digit for an option chooses it, wherever the keyboard is: the
    // window passes on the keys its controls leave. True if it was one.
    bool chooseByKey(const QKeyEvent &key);

signals:
    void chosen(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class ChoiceButton;
    void choose(int index);
    // Moves the keyboard in the grid; true if the key was an arrow.
    bool moveFocus(const ChoiceButton *from, int key);

    std::vector<ChoiceButton *> m_buttons;
    int m_columns = 1;
    bool m_open = false;
};

// The mark of a right or wrong answer: a tick or a cross, for labels.
QPixmap answerMark(bool right, int size, qreal ratio);

} // namespace forms
