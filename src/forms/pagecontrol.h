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
// the window, round in a circle.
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

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Places the tabs in rows within `width`; returns the height the rows take.
    int layoutTabs(int width, bool apply);
    void layoutPages();

    QButtonGroup m_group;
    std::vector<QWidget *> m_pages;
    int m_current = -1;
};

} // namespace forms
