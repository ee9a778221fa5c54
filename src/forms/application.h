#pragma once

#include <QApplication>

#include <memory>

namespace forms {

// Starts the GUI runtime. Where no display can be opened this prints one
// line saying so and ends the process with status 1, rather than aborting.
// Qt is shown no command line: the program takes none.
std::unique_ptr<QApplication> startApplication(const char *programName);

} // namespace forms
