#include "Unit1.h"

#include "memo.h"
#include "pagecontrol.h"

#include <QMenuBar>

namespace {

constexpr QSize kClientSize{746, 619};
constexpr QRect kPageControlPlace{0, 0, 745, 617};
constexpr QPoint kFirstPosition{269, -1}; // as designed: one pixel above the screen

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : forms::Form(Border::Single, parent), PageControl1(new forms::PageControl(client())),
      MainMenu1(new QMenuBar(this)), ImageList1(QStringLiteral(":/icons/imagelist.png"), 16)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Ладевир РФ 2006"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/car32.png")));
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);
    setClientSize(kClientSize);

    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(kPageControlPlace);
    createPages();
    move(kFirstPosition);
}

TForm1::~TForm1() = default;

void TForm1::createPages()
{
    for (const catalogue::Section &section : catalogue::sections()) {
        QWidget *page = PageControl1->addPage(fromUtf8(section.page), fromUtf8(section.caption),
                                              ImageList1.icon(section.tabIcon));
        auto *memo = new forms::Memo(page);
        memo->setObjectName(fromUtf8(section.box));
        const catalogue::Rect r = section.boxRect;
        memo->setGeometry(r.left, r.top, r.width, r.height);
        memo->appendLine(fromUtf8(catalogue::kBoxPrompt));

        Box &box = m_boxes[section.number - 1];
        box.memo = memo;
        m_boxPointers[section.number - 1] = &box;
    }
    PageControl1->setCurrentIndex(0);
}

void TForm1::showSign(int tile)
{
    catalogue::showSign(tile, m_boxPointers);
}

void TForm1::Box::clear()
{
    memo->clearLines();
}

void TForm1::Box::appendLine(std::string_view utf8)
{
    memo->appendLine(fromUtf8(utf8));
}
