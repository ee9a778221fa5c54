#include "forms/imagelist.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>

#include <vector>

namespace forms {

// A strip's twin, decoded on first use and then shared by all its icons.
class TwinStrip
{
public:
    explicit TwinStrip(QString file) : m_file(std::move(file)) {}
    const QPixmap &pixmap()
    {
        if (!m_read) {
            m_read = true;
            m_pixmap = QPixmap(m_file);
        }
        return m_pixmap;
    }

private:
    QString m_file;
    QPixmap m_pixmap;
    bool m_read = false;
};

namespace {

// Holds an icon's designed pixmaps and draws them as Qt's own icons do; the
// pieces of the twin join them only when a screen above ratio 1 asks.
class TwinIconEngine : public QIconEngine
{
public:
    void add(const QPixmap &designed, const std::shared_ptr<TwinStrip> &twin, QRect place, QIcon::Mode mode)
    {
        m_icon.addPixmap(designed, mode);
        m_pending.push_back({twin, place, mode});
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio =
            painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (!(scale > 1.0))
            return pixmap(size, mode, state);
        addTwins();
        return m_icon.pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        addTwins();
        return m_icon.availableSizes(mode, state);
    }
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        m_icon.addPixmap(pixmap, mode, state);
    }
    void addFile(const QString &file, const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        m_icon.addFile(file, size, mode, state);
    }
    bool isNull() override { return m_icon.isNull(); }
    QString key() const override { return QStringLiteral("forms.twin"); }
    QIconEngine *clone() const override { return new TwinIconEngine(*this); }

private:
    struct Pending {
        std::shared_ptr<TwinStrip> strip;
        QRect place;
        QIcon::Mode mode;
    };

    void addTwins()
    {
        for (const Pending &p : m_pending) {
            const QPixmap &strip = p.strip->pixmap();
            if (!strip.isNull())
                m_icon.addPixmap(strip.copy(p.place), p.mode);
        }
        m_pending.clear();
    }

    QIcon m_icon;
    std::vector<Pending> m_pending;
};

} // namespace

QString twinFile(const QString &file)
{
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const qsizetype at = dot > slash ? dot : file.size();
    return file.left(at) + QStringLiteral("@2x") + file.mid(at);
}

QIcon iconWithTwin(const QString &file)
{
    const QPixmap picture(file);
    const QString twin = twinFile(file);
    if (picture.isNull() || QImageReader(twin).size() != 2 * picture.size())
        return QIcon(picture);
    auto *engine = new TwinIconEngine;
    engine->add(picture, std::make_shared<TwinStrip>(twin), QRect(QPoint(), 2 * picture.size()),
                QIcon::Normal);
    return QIcon(engine);
}

ImageList::ImageList(const QString &stripFile, int iconSize) : m_strip(stripFile), m_size(iconSize)
{
    const QString twin = twinFile(stripFile);
    // Only the header, to know whether the twin fits.
    if (!m_strip.isNull() && QImageReader(twin).size() == 2 * m_strip.size())
        m_twin = std::make_shared<TwinStrip>(twin);
}

int ImageList::count() const
{
    return m_size > 0 ? m_strip.width() / m_size : 0;
}

QIcon ImageList::make(int index, int disabledIndex) const
{
    const auto designed = [this](int i) { return m_strip.copy(i * m_size, 0, m_size, m_size); };
    if (!hasTwin()) {
        QIcon icon(designed(index));
        if (disabledIndex >= 0)
            icon.addPixmap(designed(disabledIndex), QIcon::Disabled);
        return icon;
    }
    const auto twinPlace = [this](int i) { return QRect(2 * i * m_size, 0, 2 * m_size, 2 * m_size); };
    auto *engine = new TwinIconEngine;
    engine->add(designed(index), m_twin, twinPlace(index), QIcon::Normal);
    if (disabledIndex >= 0)
        engine->add(designed(disabledIndex), m_twin, twinPlace(disabledIndex), QIcon::Disabled);
    return QIcon(engine);
}

QIcon ImageList::icon(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return make(index, -1);
}

QIcon ImageList::icon(int index, int disabledIndex) const
{
    if (index < 0 || index >= count() || disabledIndex < 0 || disabledIndex >= count())
        return {};
    return make(index, disabledIndex);
}

} // namespace forms
