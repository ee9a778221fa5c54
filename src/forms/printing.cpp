#include "forms/printing.h"

namespace forms {

PrintOutcome print(QWidget *, const PrintJob &, QString *error)
{
    // The printing module is not built yet.
    if (error)
        *error = QStringLiteral("Печать недоступна.");
    return PrintOutcome::Unavailable;
}

} // namespace forms
