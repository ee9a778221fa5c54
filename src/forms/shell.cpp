#include "forms/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace forms {

void DesktopShell::open(const QString &target)
{
    const QUrl url(target);
    if (!url.scheme().isEmpty()) {
        // The target goes to the desktop as one URL argument, never through a shell.
        QDesktopServices::openUrl(url);
        return;
    }
    // Where the current directory is gone there is nowhere to resolve the
    // name against: it goes as it is, not as a file in the root directory.
    const QString here = QDir::currentPath();
    QDesktopServices::openUrl(here.isEmpty() || !QDir(here).exists()
                                  ? QUrl(target, QUrl::StrictMode)
                                  : QUrl::fromLocalFile(QDir(here).absoluteFilePath(target)));
}

} // namespace forms
