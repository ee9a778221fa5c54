#pragma once

#include <QString>

#include <functional>

class QIODevice;
class QWidget;

namespace forms {

// Writes the file at `path` whole or not at all: into a new file beside it,
// which takes its place only once `write` has returned true and all of it
// is written; whatever was there stays until then, and nothing of a failed
// or abandoned save is left. Returns an empty string, or what went wrong,
// for the user.
QString saveWhole(const QString &path, const std::function<bool(QIODevice &)> &write);

// Where to save, as the platform's save dialog (object name "SaveDialog"),
// owned by `parent`, asks it; the dialog itself asks before a file is
// replaced. Empty if cancelled. The program keeps no settings: what the
// dialog keeps of its history goes nowhere.
QString askSaveFileName(QWidget *parent, const QString &title, const QString &suggested,
                        const QString &filter, const QString &suffix);

} // namespace forms
