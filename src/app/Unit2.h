#pragma once

#include "forms/form.h"

class QPushButton;

namespace forms {
class PictureTile;
} // namespace forms

// The about box: the product, its author, version and release beside a
// picture. Created hidden at start-up and shown modally from the main menu;
// closing it only hides it, so it reopens where it was left. Its owner is
// the main window, whose dialog it is.
class TForm2 : public forms::Form
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *owner = nullptr);

private:
    void BitBtn1Click();

    forms::PictureTile *Image1;
    QPushButton *BitBtn1;
};
