#include "shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace forms {

void DesktopShell::open(const QString &target)
{
    const QUrl url(target);
    // The target goes to the desktop as one URL argument, never through a shell.
    QDesktopServices::openUrl(
        url.scheme().isEmpty() ? QUrl::fromLocalFile(QDir::current().absoluteFilePath(target)) : url);
}

} // namespace forms
