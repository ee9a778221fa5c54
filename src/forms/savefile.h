#pragma once

#include <QString>

#include <functional>

class QIODevice;

namespace forms {

// Writes the file at `path` whole or not at all: into a new file beside it,
// which takes its place only once `write` has returned true and all of it
// is written; whatever was there stays until then, and nothing of a failed
// or abandoned save is left. Returns an empty string, or what went wrong,
// for the user.
QString saveWhole(const QString &path, const std::function<bool(QIODevice &)> &write);

} // namespace forms
