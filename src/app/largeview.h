#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QHBoxLayout;

namespace forms {
class PictureView;
} // namespace forms

// «Знак крупно»: one sign large, with its caption and lines, and the signs
// most easily taken for it; PgUp and PgDn or the arrows step through its
// section. A window of the main window's, not modal: made when first opened,
// kept for the run, closed by Esc.
class LargeView : public QDialog
{
    Q_OBJECT
public:
    explicit LargeView(QWidget *owner);
    ~LargeView() override;

    // Shows the tile's sign, and the window if it is hidden. Nothing for a
    // tile out of range.
    void showSign(int tile);
    int tile() const { return m_tile; }
    // The tile `step` places on in its section, wrapping round.
    static int stepped(int tile, int step);

private:
    void showLookAlikes();

    int m_tile = 0;
    forms::PictureView *m_picture;
    QLabel *m_caption, *m_lines, *m_meaning, *m_looks, *m_place;
    QHBoxLayout *m_lookAlikes;
    QLabel *m_lookAlikesTitle;
    QPushButton *m_previous, *m_next;
};
