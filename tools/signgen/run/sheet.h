#pragma once

// Contact sheets: every picture of a section enlarged with nearest-neighbour
// pixels and its figure number beneath, for looking the pictures over.

#include <QImage>
#include <QString>

#include <vector>

namespace signgen {

struct SheetItem {
    QImage picture;
    QString caption; // "2.3.1  #58"
};

QImage contactSheet(const QString &title, const std::vector<SheetItem> &items, int zoom = 3);

} // namespace signgen
