// The label on its own: sized to its text and font when it is first shown
// and not before (a window made hidden loads no faces for it), left alone
// after that, and drawn in its palette's colour over what lies beneath.

#include "forms/label.h"

#include <QtTest>

namespace {

QFont face(int pixels, bool bold = false, bool italic = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The text as the label's font lays it out, placed as the label places it.
QRect textRect(const forms::Label &label)
{
    return QFontMetrics(label.font())
        .boundingRect(label.contentsRect(), int(label.alignment()) | Qt::TextExpandTabs, label.text());
}

} // namespace

class TestLabel : public QObject
{
    Q_OBJECT

private slots:
    void sizedToItsTextWhenFirstShown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QFont>("font");
        QTest::newRow("plain") << "Версия: 2.0" << face(12);
        QTest::newRow("large and bold") << "Ладевир" << face(32, true);
        QTest::newRow("italic") << "Выпуск: Февраль 2006 года" << face(21, false, true);
        QTest::newRow("two lines") << "Первая строка\nвторая" << face(12);
        QTest::newRow("empty") << "" << face(12);
    }
    void sizedToItsTextWhenFirstShown()
    {
        QFETCH(QString, text);
        QFETCH(QFont, font);
        QWidget window;
        window.resize(400, 120);
        auto *label = new forms::Label(text, &window);
        label->setFont(font);
        label->move(10, 10);
        const QSize made = label->size();
        // Polished, as every new control is in the first turn of the event
        // loop, but not shown: not sized yet.
        QCoreApplication::processEvents();
        QCOMPARE(label->size(), made);
        QVERIFY(made != label->sizeHint());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->pos(), QPoint(10, 10));
        QVERIFY2(label->rect().contains(textRect(*label)), qPrintable(text));
        if (!text.isEmpty())
            QVERIFY(label->height() >= QFontMetrics(font).height() * (text.count(QLatin1Char('\n')) + 1));
    }

    // Once sized, the label keeps the size it has: a new text, a place given
    // to it and another showing leave it alone.
    void sizedOnlyOnce()
    {
        QWidget window;
        auto *label = new forms::Label(QStringLiteral("Автор"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize sized = label->size();
        label->setText(QStringLiteral("Автор: с длинным именем"));
        QCOMPARE(label->size(), sized);
        label->setGeometry(5, 5, 30, 12);
        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        label->hide();
        label->show();
        QCOMPARE(label->geometry(), QRect(5, 5, 30, 12));
    }

    // Made on a window already on screen, it is sized when it is shown.
    void madeOnAWindowOnScreen()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *label = new forms::Label(QStringLiteral("Российской Федерации"), &window);
        label->setFont(face(24, true));
        QCoreApplication::processEvents();
        QVERIFY(label->size() != label->sizeHint());
        label->show();
        QCOMPARE(label->size(), label->sizeHint());
    }

    // Strokes in the palette's text colour, no background of its own: where
    // there is no stroke, the window behind shows.
    void drawnInItsColourOverWhatLiesBeneath()
    {
        const QRgb behind = qRgb(0xC0, 0xC0, 0xC0), ink = qRgb(0xFF, 0x00, 0xFF),
                   own = qRgb(0x00, 0xFF, 0x00);
        QWidget window;
        QPalette windowPalette = window.palette();
        windowPalette.setColor(QPalette::Window, behind);
        window.setPalette(windowPalette);
        window.setAutoFillBackground(true);
        auto *label = new forms::Label(QStringLiteral("Ладевир"), &window);
        label->setFont(face(32, true));
        QPalette palette = label->palette();
        palette.setColor(label->foregroundRole(), ink);
        palette.setColor(label->backgroundRole(), own);
        label->setPalette(palette);
        label->move(8, 8);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QImage drawn = window.grab(label->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        int inked = 0, bare = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb p = drawn.pixel(x, y);
                inked += p == ink;
                bare += p == behind;
                // Edges blend the ink with the grey behind: red and blue stay high, green low.
                QVERIFY2(qRed(p) >= 0xC0 && qBlue(p) >= 0xC0 && qGreen(p) <= 0xC0,
                         qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(p, 0, 16)));
            }
        QVERIFY2(inked > 20, qPrintable(QString::number(inked)));
        QVERIFY(bare > drawn.width() * drawn.height() / 4);
    }
};

QTEST_MAIN(TestLabel)
#include "tst_label.moc"
