#pragma once

#include <QApplication>

#include <memory>

namespace forms {

// Who the program is to the desktop. Window managers and software centres
// match its windows to its desktop entry by desktopFileName (the entry's id,
// without ".desktop") and, on X11, by applicationName as the window class.
// Empty fields keep Qt's defaults.
struct Identity {
    const char *applicationName = "";
    const char *organizationName = "";
    const char *version = "";
    const char *desktopFileName = "";
};

// Starts the GUI runtime. Where no display can be opened this prints one
// line saying so and ends the process with status 1, rather than aborting.
// Qt is shown no command line: the program takes none. The identity is in
// place before any window is made, since the platform reads it then.
std::unique_ptr<QApplication> startApplication(const char *programName, const Identity &identity = {});

} // namespace forms
