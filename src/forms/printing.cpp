#include "forms/printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

namespace forms {
namespace {

// The module's entry point (printmodule.cpp); its name carries the interface.
using PrintEntry = int (*)(QWidget *parent, const PrintJob *job, const QString *pdfFile, QString *error);
constexpr char kEntryName[] = "ladevir_print_v1";

PrintSeam &seam()
{
    static PrintSeam seam;
    return seam;
}

// Where the module may be: beside the program, as the build and the Windows
// folder have it, then where the installed layout puts it, relative to the
// program (the build says where).
QStringList moduleFiles()
{
    if (!seam().moduleFile.isEmpty())
        return {seam().moduleFile};
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral(LADEVIR_PRINT_MODULE);
    QStringList files{programDir.filePath(name)};
#ifdef LADEVIR_PRINT_MODULE_INSTALLED
    files.append(
        QDir::cleanPath(programDir.filePath(QStringLiteral(LADEVIR_PRINT_MODULE_INSTALLED "/") + name)));
#endif
    return files;
}

// The entry point, from the first module file that exists; nullptr, with a
// message for the user, where none does or it cannot be loaded. A library
// once loaded stays for the run.
PrintEntry loadEntry(QString *error)
{
    static QHash<QString, PrintEntry> loaded;
    const QString name = QStringLiteral(LADEVIR_PRINT_MODULE);
    for (const QString &file : moduleFiles()) {
        if (const PrintEntry entry = loaded.value(file))
            return entry;
        if (!QFileInfo::exists(file))
            continue;
        QLibrary library(file);
        if (const auto entry = reinterpret_cast<PrintEntry>(library.resolve(kEntryName))) {
            loaded.insert(file, entry);
            return entry;
        }
        qWarning("forms::print: %s", qPrintable(library.errorString()));
        *error = QStringLiteral("Печать недоступна: модуль печати %1 не загружается.").arg(name);
        return nullptr;
    }
    *error = QStringLiteral("Печать недоступна: не найден модуль печати %1.").arg(name);
    return nullptr;
}

} // namespace

void setPrintSeam(const PrintSeam &printSeam)
{
    seam() = printSeam;
}

PrintOutcome print(QWidget *parent, const PrintJob &job, QString *error)
{
    QString message;
    const PrintEntry entry = loadEntry(&message);
    if (!entry) {
        if (error)
            *error = message;
        return PrintOutcome::Unavailable;
    }
    const QString &pdfFile = seam().pdfFile;
    return PrintOutcome(entry(parent, &job, pdfFile.isEmpty() ? nullptr : &pdfFile, error));
}

} // namespace forms
