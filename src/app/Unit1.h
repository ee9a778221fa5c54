#pragma once

#include "catalogue/catalogue.h"
#include "forms/form.h"
#include "forms/imagelist.h"
#include "forms/picture.h"
#include "forms/vector.h"

#include <array>
#include <cstddef>
#include <memory>
#include <span>

class QMenuBar;
class LargeView;
class PrintDialog;
class TrainerDialog;

namespace forms {
class BoardTile;
class Memo;
class PageControl;
class Shell;
} // namespace forms

// The tile's JPEG (its twin at twice the size at scale 2), where it lies in
// the executable; empty if it is missing.
std::span<const std::byte> signPicture(int tile, int scale = 1);
// The tile's vector picture, read and parsed each time it is asked for
// (under a tenth of a millisecond), so that only the pictures on show are
// held; null if it is missing or damaged.
forms::VectorPicture signVector(int tile);
// The tile's picture, its bytes looked up when it is first needed.
forms::Picture signPictureOf(int tile);

// The catalogue's main window: eight section pages, each with its board and
// description box, under the main menu.
class TForm1 : public forms::Form
{
    Q_OBJECT
public:
    explicit TForm1(forms::Shell &shell, QWidget *parent = nullptr);
    ~TForm1() override;

    // The box that "О программе" shows; it lives beside this window, not in it.
    void setAboutBox(forms::Form *aboutBox) { m_aboutBox = aboutBox; }

    // Fills the box of the tile's section: what a click on tile N does.
    void showSign(int tile);
    // Its page, then the tile pressed as a click presses it, with the
    // keyboard on it and its focus frame shown.
    void showInCatalogue(int tile);

    // «Знак крупно» for the tile: a double-click on it, Ctrl+Enter, or «Крупно».
    void showLarge(int tile);

    // The trainer and the large view, once they have been opened.
    TrainerDialog *trainer() const { return m_trainer.get(); }
    LargeView *largeView() const { return m_largeView.get(); }
    PrintDialog *printDialog() const { return m_print.get(); }

private:
    struct MenuItem;
    static std::span<const MenuItem> menu();

    // Menu commands.
    void N2Click();
    void N4Click();
    void N5Click();
    void N6Click();
    void N7Click();
    void N9Click();
    void N10Click();
    void runFind();
    void runTrainer();
    void N11Click();
    void N12Click();
    void runPrint(bool savePdf);

    void createPages();
    // The one place the tab order is set.
    void orderTabStops();
    void createBoard(const catalogue::Section &section, QWidget *page);
    void createMenu();

    forms::PageControl *PageControl1;
    QMenuBar *MainMenu1;
    forms::ImageList ImageList1;

    forms::Shell &m_shell;
    forms::Form *m_aboutBox = nullptr;
    std::unique_ptr<TrainerDialog> m_trainer;
    std::unique_ptr<LargeView> m_largeView;
    std::unique_ptr<PrintDialog> m_print;

    // Each section's description box: m_boxes[N - 1] is section N's.
    std::array<forms::Memo *, catalogue::kSectionCount> m_boxes{};
    // Every tile, by its number: m_tiles[N - 1] is ImageN.
    std::array<forms::BoardTile *, catalogue::kTileCount> m_tiles{};
};
