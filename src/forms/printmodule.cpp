// The printing module: Qt's print support, which the program itself never
// links. forms::print (printing.cpp) loads this file on the first print and
// calls its one entry point.
#include "forms/printing.h"

#include <QList>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <algorithm>

namespace {

using forms::PrintJob;
using forms::PrintOutcome;

PrintOutcome failed(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return PrintOutcome::Failed;
}

QString printerName(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
}

// The pages in the order they go to the printer: the range and order the
// dialog left, and the copies a printer that cannot make them itself needs.
QList<int> pageSequence(const QPrinter &printer, int pageCount)
{
    int first = 0;
    int last = pageCount - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage(), 1, pageCount) - 1;
        last = std::clamp(printer.toPage(), first + 1, pageCount) - 1;
    }
    QList<int> pages;
    for (int page = first; page <= last; ++page)
        pages.append(page);
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());

    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    QList<int> sequence;
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            sequence.append(pages);
    } else {
        for (int page : pages)
            sequence.append(QList<int>(copies, page));
    }
    return sequence;
}

PrintOutcome printPages(QPrinter &printer, const PrintJob &job, QString *error)
{
    const QList<int> sequence = pageSequence(printer, job.pageCount);
    QPainter painter;
    if (!painter.begin(&printer))
        return failed(error, QStringLiteral("Не удалось начать печать на «%1».").arg(printerName(printer)));
    // The pages are painted in points; the printer counts its own pixels.
    const qreal scaleX = printer.logicalDpiX() / 72.0;
    const qreal scaleY = printer.logicalDpiY() / 72.0;
    bool pageBroken = false;
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            pageBroken = true;
            break;
        }
        painter.save();
        painter.scale(scaleX, scaleY);
        job.paintPage(painter, sequence[i]);
        painter.restore();
    }
    const bool ended = painter.end();
    if (pageBroken || !ended || printer.printerState() == QPrinter::Error)
        return failed(error, QStringLiteral("Печать на «%1» не удалась.").arg(printerName(printer)));
    return PrintOutcome::Printed;
}

} // namespace

// The one entry point, looked up by name: the program and this module are
// built together, and a module of another interface has another name.
// pdfFile, for the tests: the dialog offers that file in place of the
// default printer.
extern "C" Q_DECL_EXPORT int ladevir_print_v1(QWidget *parent, const PrintJob *job, const QString *pdfFile,
                                              QString *error)
{
    if (job->pageCount <= 0 || !job->paintPage)
        return int(failed(error, QStringLiteral("Печатать нечего: в документе нет страниц.")));

    QPrinter printer(QPrinter::HighResolution);
    if (pdfFile) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*pdfFile);
    }
    if (!printer.isValid())
        return int(failed(error, QStringLiteral("Не найден ни один принтер.")));
    printer.setDocName(job->title);
    // Where the printer's margins are wider than the job's, it keeps its
    // own and the paper and orientation all the same.
    printer.setPageLayout(job->layout);
    if (job->longEdgeDuplex)
        printer.setDuplex(QPrinter::DuplexLongSide);

    QPrintDialog dialog(&printer, parent ? parent->window() : nullptr);
    dialog.setMinMax(1, job->pageCount);
    if (dialog.exec() != QDialog::Accepted)
        return int(PrintOutcome::Cancelled);
    // The pages are laid out for the job's paper, which the program's own
    // dialog chose; Qt's dialog on Linux puts the printer's default paper in
    // its place whatever it was given.
    printer.setPageLayout(job->layout);
    return int(printPages(printer, *job, error));
}
