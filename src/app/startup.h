#pragma once

#include "app/Unit1.h"
#include "app/Unit2.h"

#include <memory>

namespace forms {
class Shell;
} // namespace forms

// The program's windows as start-up makes them: the main window, and the
// about box, its dialog, hidden until "О программе". Neither is shown yet.
// The box goes first when they are destroyed: it lives inside the main
// window's object tree.
struct Windows {
    std::unique_ptr<TForm1> main;
    std::unique_ptr<TForm2> about;
};
Windows makeWindows(forms::Shell &shell);

// The same in its two steps, for whoever times them.
std::unique_ptr<TForm1> makeMainWindow(forms::Shell &shell);
std::unique_ptr<TForm2> makeAboutBox(TForm1 &mainWindow);
