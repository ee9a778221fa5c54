#pragma once

#include <QButtonGroup>
#include <QWidget>

#include <vector>

class QAbstractButton;

namespace forms {

// Pages chosen with push-button tabs that wrap onto as many rows as they need.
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

    QSize sizeHint() const override;

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places the tabs in rows within `width`; returns the height the rows take.
    int layoutTabs(int width, bool apply);
    void layoutPages();

    QButtonGroup m_group;
    std::vector<QWidget *> m_pages;
    int m_current = -1;
};

} // namespace forms
