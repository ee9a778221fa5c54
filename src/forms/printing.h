#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>

class QPainter;
class QWidget;

namespace forms {

// A document to print: its pages, each painted on demand, in points of the
// page's paintable rectangle (the layout's margins already taken off).
struct PrintJob {
    QString title;      // the job's name in the print system, the PDF's title
    QPageLayout layout; // paper, orientation and margins
    int pageCount = 0;
    bool longEdgeDuplex = false; // the pages are laid out for printing on both sides
    std::function<void(QPainter &painter, int page)> paintPage;
};

enum class PrintOutcome { Printed, Cancelled, Unavailable, Failed };

// Shows the platform's print dialog, owned by `parent`, and prints the job
// to the printer chosen there. The printing module is loaded on the first
// call: nothing of it is read before. `error` gets a message for the user
// where the outcome is Unavailable or Failed.
PrintOutcome print(QWidget *parent, const PrintJob &job, QString *error);

// The tests' seam: the module file loaded in place of the program's own
// (empty: the one beside the program, else where it is installed), and a
// PDF file the dialog offers in place of the default printer (empty: none).
struct PrintSeam {
    QString moduleFile;
    QString pdfFile;
};
void setPrintSeam(const PrintSeam &seam);

} // namespace forms
