#include "forms/vector.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace forms {

namespace {

struct Shape {
    QPainterPath path;
    QColor fill;
};

// Our pictures are a few kilobytes with coordinates in the thousands: far
// past that is no picture of ours, and would only make the painter work.
constexpr qsizetype kMostBytes = 1 << 20;
constexpr double kMostCoordinate = 1e6;
// Longer than any number a picture of ours writes: a longer one is refused
// rather than converted.
constexpr std::size_t kLongestNumber = 40;

constexpr QLatin1StringView kSvgNamespace("http://www.w3.org/2000/svg");

bool inRange(double v)
{
    return std::isfinite(v) && std::abs(v) <= kMostCoordinate;
}

// Numbers as SVG writes them, apart by white space or a comma.
class Scanner
{
public:
    explicit Scanner(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_at == m_text.size(); }
    bool atLetter() const { return !atEnd() && m_text[m_at].isLetter(); }
    QChar take() { return m_text[m_at++]; }

    void skipSpace()
    {
        while (!atEnd() && (m_text[m_at] == u' ' || m_text[m_at] == u'\t' || m_text[m_at] == u'\n' ||
                            m_text[m_at] == u'\r'))
            ++m_at;
    }
    // White space, at most one comma, white space; whether there was a comma.
    bool skipSeparator()
    {
        skipSpace();
        if (atEnd() || m_text[m_at] != u',')
            return false;
        ++m_at;
        skipSpace();
        return true;
    }

    // sign? (digits ("." digits?)? | "." digits) (("e" | "E") sign? digits)?,
    // within a million either way.
    std::optional<double> number()
    {
        std::array<char, kLongestNumber> buffer{};
        std::size_t length = 0;
        bool tooLong = false;
        auto takeIf = [&](auto accepts) {
            if (atEnd() || !accepts(m_text[m_at].unicode()))
                return false;
            if (length == buffer.size())
                tooLong = true;
            else
                buffer[length++] = char(m_text[m_at].unicode());
            ++m_at;
            return true;
        };
        const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
        const auto sign = [](char16_t c) { return c == u'+' || c == u'-'; };
        takeIf(sign);
        int digits = 0;
        while (takeIf(digit))
            ++digits;
        if (takeIf([](char16_t c) { return c == u'.'; }))
            while (takeIf(digit))
                ++digits;
        if (digits == 0)
            return std::nullopt;
        if (takeIf([](char16_t c) { return c == u'e' || c == u'E'; })) {
            takeIf(sign);
            if (!takeIf(digit))
                return std::nullopt;
            while (takeIf(digit)) {
            }
        }
        if (tooLong)
            return std::nullopt;
        // from_chars takes no plus sign.
        const char *from = buffer[0] == '+' ? buffer.data() + 1 : buffer.data();
        double value = 0;
        const auto [end, error] = std::from_chars(from, buffer.data() + length, value);
        if (error != std::errc() || end != buffer.data() + length || !inRange(value))
            return std::nullopt;
        return value;
    }

private:
    QStringView m_text;
    qsizetype m_at = 0;
};

// SVG's path data, read into a painter path: each command with its implicit
// repeats. Nullopt on the first fault, as for a command we do not read.
class PathReader
{
public:
    explicit PathReader(QStringView text) : m_scanner(text) {}

    std::optional<QPainterPath> read()
    {
        char16_t command = 0;
        m_scanner.skipSpace();
        while (!m_scanner.atEnd()) {
            if (m_scanner.atLetter()) {
                command = m_scanner.take().unicode();
                m_scanner.skipSpace();
            } else if (command == 0 || command == u'z' || command == u'Z') {
                return std::nullopt; // numbers with no command, or after a close
            } else if (command == u'M' || command == u'm') {
                command = command == u'M' ? u'L' : u'l'; // a move's further pairs are lines
            }
            if (!step(command))
                return std::nullopt;
            // A comma between argument sets must be followed by another.
            if (m_scanner.skipSeparator() && (m_scanner.atEnd() || m_scanner.atLetter()))
                return std::nullopt;
        }
        return m_path;
    }

private:
    // One argument set of the command.
    bool step(char16_t command)
    {
        const bool relative = command >= u'a';
        const char16_t upper = relative ? char16_t(command - (u'a' - u'A')) : command;
        if (m_path.elementCount() == 0 && upper != u'M')
            return false; // path data begins with a move
        m_first = true;
        const QPointF base = relative ? m_current : QPointF();
        std::optional<QPointF> end, control, control2;
        switch (upper) {
        case u'M':
            if (!(end = point(base)))
                return false;
            m_path.moveTo(*end);
            m_start = *end;
            break;
        case u'L':
            if (!(end = point(base)))
                return false;
            m_path.lineTo(*end);
            break;
        case u'H':
        case u'V': {
            const bool across = upper == u'H';
            const std::optional<double> to = coordinate(across ? base.x() : base.y());
            if (!to)
                return false;
            end = across ? QPointF(*to, m_current.y()) : QPointF(m_current.x(), *to);
            m_path.lineTo(*end);
            break;
        }
        case u'C':
        case u'S':
            control = upper == u'C' ? point(base) : smoothControl(u'C', u'S');
            if (!control || !(control2 = point(base)) || !(end = point(base)))
                return false;
            m_path.cubicTo(*control, *control2, *end);
            m_control = *control2;
            break;
        case u'Q':
        case u'T':
            control = upper == u'Q' ? point(base) : smoothControl(u'Q', u'T');
            if (!control || !(end = point(base)))
                return false;
            m_path.quadTo(*control, *end);
            m_control = *control;
            break;
        case u'Z':
            m_path.closeSubpath();
            end = m_start;
            break;
        default:
            return false; // arcs, and letters that are no command
        }
        m_current = *end;
        m_last = upper;
        return true;
    }

    // A smooth curve's first control point: after a curve of its kind, that
    // curve's last control point mirrored; else the current point.
    QPointF smoothControl(char16_t curve, char16_t smooth) const
    {
        return m_last == curve || m_last == smooth ? 2 * m_current - m_control : m_current;
    }

    std::optional<QPointF> point(QPointF base)
    {
        const std::optional<double> x = coordinate(base.x());
        const std::optional<double> y = x ? coordinate(base.y()) : std::nullopt;
        if (!y)
            return std::nullopt;
        return QPointF(*x, *y);
    }

    // The argument set's next number, added to `base`.
    std::optional<double> coordinate(double base)
    {
        if (!m_first)
            m_scanner.skipSeparator();
        m_first = false;
        const std::optional<double> n = m_scanner.number();
        if (!n || !inRange(base + *n))
            return std::nullopt;
        return base + *n;
    }

    Scanner m_scanner;
    bool m_first = true; // the argument set's first number, with no separator before it
    QPainterPath m_path;
    QPointF m_current, m_start, m_control;
    char16_t m_last = 0;
};

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// "#rgb" or "#rrggbb".
std::optional<QColor> colourOf(QStringView text)
{
    if (!text.startsWith(u'#') || (text.size() != 4 && text.size() != 7))
        return std::nullopt;
    QRgb value = 0;
    for (QChar c : text.mid(1)) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        // #rgb is #rrggbb with each digit twice.
        value = (value << (text.size() == 4 ? 8 : 4)) | QRgb(digit * (text.size() == 4 ? 17 : 1));
    }
    return QColor(value);
}

// Exactly `count` numbers, apart by white space or commas.
std::optional<std::vector<double>> numbersOf(QStringView text, int count)
{
    Scanner scanner(text);
    std::vector<double> numbers;
    scanner.skipSpace();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            scanner.skipSeparator();
        const std::optional<double> n = scanner.number();
        if (!n)
            return std::nullopt;
        numbers.push_back(*n);
    }
    scanner.skipSpace();
    if (!scanner.atEnd())
        return std::nullopt;
    return numbers;
}

// A width or height: a number of user units or pixels.
std::optional<double> lengthOf(QStringView text)
{
    if (text.endsWith(u"px"))
        text.chop(2);
    const std::optional<std::vector<double>> n = numbersOf(text, 1);
    if (!n || n->front() <= 0)
        return std::nullopt;
    return n->front();
}

bool isSvgElement(const QXmlStreamReader &xml, QStringView name)
{
    return xml.name() == name && (xml.namespaceUri().isEmpty() || xml.namespaceUri() == kSvgNamespace);
}

std::optional<QRectF> viewBoxOf(const QXmlStreamAttributes &attributes)
{
    std::optional<double> width, height;
    std::optional<QRectF> box;
    for (const QXmlStreamAttribute &a : attributes) {
        const QStringView name = a.name(), value = a.value();
        if (!a.namespaceUri().isEmpty())
            return std::nullopt;
        if (name == u"viewBox") {
            const std::optional<std::vector<double>> n = numbersOf(value, 4);
            if (!n || (*n)[2] <= 0 || (*n)[3] <= 0)
                return std::nullopt;
            box = QRectF((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
        } else if (name == u"width") {
            if (!(width = lengthOf(value)))
                return std::nullopt;
        } else if (name == u"height") {
            if (!(height = lengthOf(value)))
                return std::nullopt;
        } else if (name != u"version" && name != u"baseProfile") {
            return std::nullopt;
        }
    }
    if (box)
        return box;
    if (width && height)
        return QRectF(0, 0, *width, *height);
    return std::nullopt;
}

std::optional<Shape> shapeOf(const QXmlStreamAttributes &attributes)
{
    Shape shape{{}, QColor(Qt::black)};
    Qt::FillRule rule = Qt::WindingFill;
    for (const QXmlStreamAttribute &a : attributes) {
        const QStringView name = a.name(), value = a.value();
        if (!a.namespaceUri().isEmpty())
            return std::nullopt;
        if (name == u"d") {
            std::optional<QPainterPath> path = PathReader(value).read();
            if (!path)
                return std::nullopt;
            shape.path = std::move(*path);
        } else if (name == u"fill") {
            const std::optional<QColor> colour = colourOf(value);
            if (!colour)
                return std::nullopt;
            shape.fill = *colour;
        } else if (name == u"fill-rule") {
            if (value == u"evenodd")
                rule = Qt::OddEvenFill;
            else if (value != u"nonzero")
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    shape.path.setFillRule(rule);
    return shape;
}

} // namespace

struct VectorPicture::Data {
    QRectF viewBox;
    std::vector<Shape> shapes;
};

VectorPicture VectorPicture::fromSvg(QByteArrayView svg)
{
    if (svg.size() > kMostBytes)
        return {};
    auto data = std::make_shared<Data>();
    QXmlStreamReader xml(QByteArray::fromRawData(svg.data(), svg.size()));
    int depth = 0;
    bool seenRoot = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (depth == 0 && !seenRoot && isSvgElement(xml, u"svg")) {
                const std::optional<QRectF> box = viewBoxOf(xml.attributes());
                if (!box)
                    return {};
                data->viewBox = *box;
                seenRoot = true;
            } else if (depth == 1 && isSvgElement(xml, u"path")) {
                std::optional<Shape> shape = shapeOf(xml.attributes());
                if (!shape)
                    return {};
                data->shapes.push_back(std::move(*shape));
            } else {
                return {};
            }
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (!xml.isWhitespace())
                return {};
            break;
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Comment:
            break;
        default:
            // A DTD, an entity of its, a processing instruction: none of ours.
            return {};
        }
    }
    if (xml.hasError() || !seenRoot)
        return {};
    VectorPicture picture;
    picture.m_data = std::move(data);
    return picture;
}

QSizeF VectorPicture::size() const
{
    return m_data ? m_data->viewBox.size() : QSizeF();
}

void VectorPicture::paint(QPainter &painter, const QRectF &target) const
{
    if (!m_data || target.isEmpty())
        return;
    const QRectF &box = m_data->viewBox;
    const qreal scale = std::min(target.width() / box.width(), target.height() / box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.center() - QPointF(box.width(), box.height()) * scale / 2);
    painter.scale(scale, scale);
    painter.translate(-box.topLeft());
    for (const Shape &shape : m_data->shapes) {
        painter.setBrush(shape.fill);
        painter.drawPath(shape.path);
    }
    painter.restore();
}

QImage VectorPicture::image(QSize pixels) const
{
    if (!m_data || pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QRectF(QPointF(), QSizeF(pixels)));
    return image;
}

} // namespace forms
