#pragma once

#include "forms/printout.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class QRadioButton;
class QRectF;

// Draws the tile's picture into `rect` for paper: its vector form, as
// outlines, sharp at any printed size.
void paintSignForPrint(QPainter &painter, const QRectF &rect, int tile);

// The printout's entries: the signs of the sections given (all for none),
// or, where `labels` are given, those figures alone, in catalogue order.
std::vector<forms::PrintEntry> signEntries(const std::vector<int> &sections,
                                           const std::vector<int> &labels = {});

// «Печать…» and «Сохранить в PDF…»: which signs, laid out how, on what
// paper, the pages previewed. A dialog of the main window's, made when first
// opened and kept for the run with its choices; it writes only the PDF the
// save dialog names.
class PrintDialog : public QDialog
{
    Q_OBJECT
public:
    // The signs missed in the trainer so far, by label.
    using Mistakes = std::function<std::vector<int>()>;
    // The name of the PDF to write, as a save dialog asks it; empty if cancelled.
    using AskFileName = std::function<QString(QWidget *parent, const QString &suggested)>;

    explicit PrintDialog(QWidget *owner, Mistakes mistakes);
    ~PrintDialog() override;

    // Shows the dialog modally, «Этот раздел» meaning section `section`;
    // its default button saves the PDF or prints.
    void run(int section, bool savePdf);

    // In place of the save dialog, for tests.
    void setAskFileName(AskFileName ask) { m_askFileName = std::move(ask); }

    const forms::Printout &printout() const { return *m_printout; }
    int currentPage() const { return m_page; }
    void showPage(int page);
    // A page on or back, said to a screen reader.
    void stepPage(int by);
    QString title() const;
    // What the choices make: the entries and the style.
    std::vector<forms::PrintEntry> chosenEntries() const;
    forms::PrintStyle chosenStyle() const;

    // Writes the PDF to `path`; an empty string, or what went wrong.
    QString savePdfTo(const QString &path) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void showPreview();
    void print();
    void savePdf();

    Mistakes m_mistakes;
    AskFileName m_askFileName;
    int m_section = 1;
    QString m_thisSectionCaption; // with its access key
    int m_page = 0;
    std::unique_ptr<forms::Printout> m_printout;

    QRadioButton *m_thisSection, *m_someSections, *m_allSigns, *m_mySigns;
    QList<QCheckBox *> m_sections;
    QRadioButton *m_table, *m_cards;
    QCheckBox *m_large;
    QComboBox *m_paper;
    QRadioButton *m_portrait, *m_landscape;
    QLabel *m_preview, *m_pageNumber;
    QPushButton *m_previous, *m_next, *m_print, *m_save, *m_close;
    QPushButton *m_first = nullptr; // the button the keyboard starts on
};
