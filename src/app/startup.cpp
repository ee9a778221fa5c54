#include "app/startup.h"

#include "forms/form.h"

std::unique_ptr<TForm1> makeMainWindow(forms::Shell &shell)
{
    // Before any control asks for the window font.
    forms::installFontSubstitutes();
    return std::make_unique<TForm1>(shell);
}

std::unique_ptr<TForm2> makeAboutBox(TForm1 &mainWindow)
{
    auto box = std::make_unique<TForm2>(&mainWindow);
    mainWindow.setAboutBox(box.get());
    return box;
}

Windows makeWindows(forms::Shell &shell)
{
    Windows windows;
    windows.main = makeMainWindow(shell);
    windows.about = makeAboutBox(*windows.main);
    return windows;
}
