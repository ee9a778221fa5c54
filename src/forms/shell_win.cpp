// The desktop shell on Windows: its own open operation, as a Windows program
// calls it. A bare file name goes as it is, so Windows looks for it in the
// current directory.

#include "forms/shell.h"

#include <QApplication>
#include <QWidget>

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace forms {

void DesktopShell::open(const QString &target)
{
    // The window the command came from owns whatever the shell shows.
    const QWidget *window = QApplication::activeWindow();
    const HWND owner = window ? reinterpret_cast<HWND>(window->winId()) : nullptr;
    const std::wstring file = target.toStdWString();
    ShellExecuteW(owner, nullptr, file.c_str(), nullptr, nullptr, SW_SHOW);
}

} // namespace forms
