#pragma once

// The JPEG writer: JFIF, three components at full resolution each (no
// chroma subsampling, which darkens the inner edge of red borders at these
// sizes), optimised Huffman tables; baseline or progressive.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace signgen {

enum class Coding { Baseline, Progressive };

// Empty with a message on failure.
QByteArray encodeJpeg(const QImage &picture, int quality, Coding coding, QString *error);

} // namespace signgen
