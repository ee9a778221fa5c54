#pragma once

#include <QButtonGroup>
#include <QWidget>

#include <vector>

class QAbstractButton;

namespace forms {

// Pages chosen with push-button tabs that wrap onto as many rows as they need.
// The tab row is one stop in the window's tab order (the current tab takes
// the focus, the arrows move to the next or previous page), and Ctrl+Tab,
// Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp turn the pages from anywhere in
// the window, round in a circle. A turn of a shown control is announced to
// a screen reader by the page's name and place («Знаки приоритета, 2 из 8»).
class PageControl : public QWidget
{
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);

    // Adds a page, owned by the control, with its tab.
    QWidget *addPage(const QString &objectName, const QString &caption, const QIcon &icon);

    int count() const { return int(m_pages.size()); }
    QWidget *page(int index) const { return m_pages.at(index); }
    QAbstractButton *tab(int index) const;
    int currentIndex() const;
    void setCurrentIndex(int index);

    // Turns `step` pages on, round in a circle.
    void turnPages(int step);

    // The least room each page needs below the tabs, for what is laid out on it.
    void setMinimumPageSize(QSize size) { m_minimumPage = size; }
    // Whether, with their captions in `font`, the tabs leave every page that room.
    bool leavesPageRoom(const QFont &font) const;

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The tabs' places in rows within `width`, each as large as `hint` says
    // it asks to be; returns the height the rows take.
    template <typename Hint> int placeTabs(int width, Hint hint, std::vector<QRect> *places) const;
    void layoutPages();

    QButtonGroup m_group;
    std::vector<QWidget *> m_pages;
    int m_current = -1;
    QSize m_minimumPage;
};

} // namespace forms
