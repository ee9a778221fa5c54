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

// Starts the GUI runtime. Where the platform cannot start (no display to
// open, or no plugin for the one QT_QPA_PLATFORM names) this prints one line
// saying which and why, and ends the process with status 1 rather than
// aborting.
// Qt is shown no command line: the program takes none. The identity is in
// place before any window is made, since the platform reads it then.
std::unique_ptr<QApplication> startApplication(const char *programName, const Identity &identity = {});

// Loads Qt's own Russian texts (its standard menus and dialogs), whatever
// the desktop's language: the whole program speaks Russian. False if the
// translations are not installed. The file is read when Qt first asks
// for a text, not before.
bool installQtTranslations();

} // namespace forms
