// «Проверить себя…»: the trainer as the main window opens it, and rounds
// played in it by the keys a user presses, to their verdicts and results.

#include "app/Unit1.h"
#include "app/trainerdialog.h"
#include "catalogue/catalogue.h"
#include "forms/choices.h"
#include "forms/pictureview.h"
#include "support.h"
#include "window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

using namespace std::chrono_literals;
using catalogue::Time;

namespace {

template <typename T> T *in(const QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("the trainer has no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

QString textOf(const QWidget *dialog, const char *label)
{
    return in<QLabel>(dialog, label)->text();
}

// What a click on the tile writes in its box.
QString boxText(int tile)
{
    QStringList lines;
    const catalogue::SignText text = *catalogue::signText(tile);
    for (const std::string &line : text.lines)
        lines << QString::fromStdString(line);
    return lines.join(QLatin1Char('\n'));
}

const catalogue::Question &question(const TrainerDialog &dialog)
{
    return *dialog.session().round()->current();
}

void press(QWidget *dialog, Qt::Key key)
{
    QTest::keyClick(dialog->windowHandle(), key);
}

// The digit of an option, as a key.
Qt::Key digit(int option)
{
    return Qt::Key(Qt::Key_1 + option);
}

// The part of an icon its picture covers (not transparent).
QRect covered(const QImage &icon)
{
    QRect r;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (qAlpha(icon.pixel(x, y)) == 255)
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

class tst_TrainerDialog : public support::WindowTest
{
    Q_OBJECT

    // Presses Ctrl+T in the main window and runs `whileOpen` in the trainer
    // once it is up and has the keyboard; closes it afterwards if need be.
    bool withTrainerOpen(const std::function<void(TrainerDialog &)> &whileOpen)
    {
        return m_window->withDialogOpen<TrainerDialog>(
            Qt::CTRL | Qt::Key_T, [this] { return m_window->form()->trainer(); }, whileOpen);
    }

    // The same for a trainer of the test's own, with its chance and its clock.
    static void withOwnOpen(TrainerDialog &dialog, const std::function<void()> &whileOpen)
    {
        QTimer::singleShot(0, &dialog, [&] {
            if (QTest::qWaitForWindowActive(&dialog))
                whileOpen();
            dialog.reject();
        });
        dialog.run(1);
    }

private slots:
    // Nothing of it exists until it is first opened; then it stays for the
    // run, its choices with it. The current page's section is chosen at first.
    void opensOnCtrlTAndKeepsItsChoices()
    {
        QVERIFY(!m_window->form()->trainer());
        QVERIFY(m_window->form()->findChildren<QDialog *>().isEmpty());
        m_window->pages()->setCurrentIndex(2);
        QVERIFY(withTrainerOpen([&](TrainerDialog &dialog) {
            QCOMPARE(dialog.parentWidget(), m_window->form());
            QVERIFY(dialog.isModal());
            QCOMPARE(dialog.page(), TrainerDialog::Page::Choose);
            QVERIFY(in<QRadioButton>(&dialog, "SomeSections")->isChecked());
            for (int s = 1; s <= catalogue::kSectionCount; ++s)
                QCOMPARE(in<QCheckBox>(&dialog, qPrintable(QStringLiteral("Section%1").arg(s)))->isChecked(),
                         s == 3);
            QVERIFY(!in<QRadioButton>(&dialog, "MySigns")->isEnabled()); // nothing missed yet
            QVERIFY(in<QRadioButton>(&dialog, "Count1")->isChecked());   // 20
            QVERIFY(in<QRadioButton>(&dialog, "Kind2")->isChecked());    // both kinds
            in<QRadioButton>(&dialog, "Count0")->setChecked(true);
            press(&dialog, Qt::Key_Escape);
            QVERIFY(dialog.isHidden());
        }));
        QVERIFY(m_window->form()->isVisible()); // Esc closed the trainer only
        TrainerDialog *first = m_window->form()->trainer();
        m_window->pages()->setCurrentIndex(4);
        QVERIFY(withTrainerOpen([&](TrainerDialog &dialog) {
            QCOMPARE(&dialog, first);
            QVERIFY(in<QRadioButton>(&dialog, "Count0")->isChecked());
            QVERIFY(in<QCheckBox>(&dialog, "Section3")->isChecked());
            QVERIFY(!in<QCheckBox>(&dialog, "Section5")->isChecked());
        }));
    }

    // Ten signs, names to choose: one answered wrong comes back, the score
    // counts its first answer, and the missed sign is shown in the catalogue.
    void aRoundToTheCatalogue()
    {
        int missedTile = 0;
        QVERIFY(withTrainerOpen([&](TrainerDialog &dialog) {
            in<QRadioButton>(&dialog, "Count0")->setChecked(true);
            in<QRadioButton>(&dialog, "Kind0")->setChecked(true);
            press(&dialog, Qt::Key_Return); // «Начать», the default button
            QCOMPARE(dialog.page(), TrainerDialog::Page::Question);
            QCOMPARE(textOf(&dialog, "Progress"), "Вопрос 1 из 10");
            auto *choices = in<forms::ChoiceGroup>(&dialog, "Choices");
            auto *picture = in<forms::PictureView>(&dialog, "QuestionPicture");
            const catalogue::Question q = question(dialog);
            QVERIFY(picture->isVisible());
            QCOMPARE(picture->pictureRect().size(), picture->picture().size() * 2);
            const QString title = QString::fromUtf8(catalogue::labelOf(q.figure)->figure->title);
            QVERIFY(!picture->accessibleName().contains(title));
            QCOMPARE(choices->button(q.right)->accessibleName(), title);
            QCOMPARE(QApplication::focusWidget(), choices->button(0));

            const int wrong = (q.right + 1) % 4;
            press(&dialog, digit(wrong));
            QCOMPARE(textOf(&dialog, "Verdict"), "Неверно");
            QCOMPARE(choices->button(q.right)->mark(), forms::ChoiceButton::Mark::Right);
            QCOMPARE(choices->button(wrong)->mark(), forms::ChoiceButton::Mark::Wrong);
            QCOMPARE(textOf(&dialog, "SignText"), boxText(q.tile));
            QCOMPARE(textOf(&dialog, "Progress"), "Вопрос 1 из 11"); // it will be asked again
            press(&dialog, digit(q.right));                          // a second answer is not taken
            QCOMPARE(textOf(&dialog, "Verdict"), "Неверно");
            QCOMPARE(dialog.session().step(), catalogue::Session::Step::Judged);
            missedTile = q.tile;

            while (dialog.page() == TrainerDialog::Page::Question) {
                QTest::mouseClick(in<QPushButton>(&dialog, "Next"), Qt::LeftButton);
                if (dialog.page() != TrainerDialog::Page::Question)
                    break;
                press(&dialog, digit(question(dialog).right));
                QCOMPARE(textOf(&dialog, "Verdict"), "Верно");
            }
            QCOMPARE(textOf(&dialog, "ResultScore"), "Верно 9 из 10");
            QCOMPARE(QApplication::focusWidget(), in<QPushButton>(&dialog, "Again"));
            QVERIFY(QApplication::focusWidget()->accessibleDescription().startsWith(
                "Итоги. Верно 9 из 10. Время: "));
            auto *missed = in<QListWidget>(&dialog, "Missed");
            QCOMPARE(missed->count(), 1);
            QCOMPARE(missed->item(0)->text(),
                     QString::fromStdString(catalogue::captionLine(*catalogue::entryOf(missedTile)->figure)));
            QVERIFY(in<QPushButton>(&dialog, "RepeatMissed")->isEnabled());
            QTest::mouseClick(in<QPushButton>(&dialog, "ShowInCatalogue"), Qt::LeftButton);
            QVERIFY(dialog.isHidden());
        }));
        // As a click on its tile shows it: the first tile of the missed figure.
        const int tile = catalogue::entryOf(missedTile)->figure->tiles[0];
        const int section = catalogue::entryOf(tile)->section;
        QVERIFY(QTest::qWaitFor([&] { return m_window->pages()->currentIndex() == section - 1; }));
        QCOMPARE(m_window->box(section)->lines().join(QLatin1Char('\n')), boxText(tile));
        QCOMPARE(m_window->board(section)->currentTile(), m_window->tile(tile));
        QVERIFY(m_window->board(section)->hasFocus());

        // The sign missed is now among «Мои ошибки»; a round of them asks it.
        QVERIFY(withTrainerOpen([&](TrainerDialog &dialog) {
            auto *mine = in<QRadioButton>(&dialog, "MySigns");
            QVERIFY(mine->isEnabled());
            mine->setChecked(true);
            press(&dialog, Qt::Key_Return);
            QCOMPARE(textOf(&dialog, "Progress"), "Вопрос 1 из 1");
            QCOMPARE(question(dialog).figure, catalogue::entryOf(missedTile)->label);
        }));
    }

    // A verdict is not passed by a key pressed with the answer's, or held:
    // only by one pressed once it has stood for a moment, or by a click.
    void aVerdictIsSeenBeforeAKeyGoesOn()
    {
        Time now = 0ms;
        TrainerDialog dialog(m_window->form(), catalogue::seededRandom(4), [&] { return now; });
        withOwnOpen(dialog, [&] {
            press(&dialog, Qt::Key_Return);
            QCOMPARE(dialog.page(), TrainerDialog::Page::Question);
            press(&dialog, Qt::Key_Return); // the first option, focused
            QCOMPARE(dialog.session().step(), catalogue::Session::Step::Judged);
            QCOMPARE(QApplication::focusWidget(), in<QPushButton>(&dialog, "Next"));
            now += TrainerDialog::kVerdictPause - 1ms;
            press(&dialog, Qt::Key_Return);
            press(&dialog, Qt::Key_Space);
            QCOMPARE(dialog.session().step(), catalogue::Session::Step::Judged);
            now += 1ms;
            press(&dialog, Qt::Key_Return);
            QCOMPARE(dialog.session().step(), catalogue::Session::Step::Asking);
            QCOMPARE(textOf(&dialog, "Progress").left(9), "Вопрос 2 ");
        });
    }

    // Every sign of a section missed: each icon of the list is that sign's
    // picture, whole and unsheared, centred in an icon of the one size.
    void theMissedSignsShowTheirPictures()
    {
        TrainerDialog dialog(m_window->form(), catalogue::seededRandom(2));
        withOwnOpen(dialog, [&] {
            in<QRadioButton>(&dialog, "Count2")->setChecked(true); // every sign
            in<QRadioButton>(&dialog, "Kind0")->setChecked(true);
            press(&dialog, Qt::Key_Return);
            while (dialog.page() == TrainerDialog::Page::Question) {
                const catalogue::Question &q = question(dialog);
                press(&dialog, digit(q.repeat ? q.right : (q.right + 1) % 4));
                QTest::mouseClick(in<QPushButton>(&dialog, "Next"), Qt::LeftButton);
            }
            auto *missed = in<QListWidget>(&dialog, "Missed");
            QCOMPARE(textOf(&dialog, "ResultScore"), QStringLiteral("Верно 0 из %1").arg(missed->count()));
            for (int row = 0; row < missed->count(); ++row) {
                const QListWidgetItem *item = missed->item(row);
                const int tile = item->data(Qt::UserRole).toInt();
                const QImage icon = item->icon().pixmap(missed->iconSize()).toImage();
                QCOMPARE(icon.size(), missed->iconSize());
                const QRect place = covered(icon);
                QVERIFY2(std::abs(place.left() - (icon.width() - 1 - place.right())) <= 1 &&
                             std::abs(place.top() - (icon.height() - 1 - place.bottom())) <= 1,
                         qPrintable(item->text()));
                QVERIFY2(place.width() == icon.width() || place.height() == icon.height(),
                         qPrintable(item->text()));
                // Against the designed picture, scaled to the same place.
                const QImage designed = QImage::fromData(
                    QByteArray::fromRawData(reinterpret_cast<const char *>(signPicture(tile).data()),
                                            qsizetype(signPicture(tile).size())));
                const QImage expected =
                    designed.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                const double off = support::difference(icon.copy(place), expected);
                QVERIFY2(off < 12, qPrintable(QStringLiteral("%1: %2").arg(item->text()).arg(off)));
            }
        });
    }

    // The exam: 20 questions on a clock of 20 minutes; when it runs out the
    // exam ends there and says so.
    void theExamEndsWhenItsTimeRunsOut()
    {
        Time now = 0ms;
        TrainerDialog dialog(m_window->form(), catalogue::seededRandom(9), [&] { return now; });
        withOwnOpen(dialog, [&] {
            QTest::mouseClick(in<QPushButton>(&dialog, "Exam"), Qt::LeftButton);
            QCOMPARE(textOf(&dialog, "Progress"), "Вопрос 1 из 20");
            QCOMPARE(textOf(&dialog, "ExamClock"), "Осталось 20:00");
            press(&dialog, digit(question(dialog).right));
            now = 12min + 30s;
            dialog.tick();
            QCOMPARE(textOf(&dialog, "ExamClock"), "Осталось 7:30");
            now = 20min;
            dialog.tick();
            QCOMPARE(dialog.page(), TrainerDialog::Page::Result);
            QCOMPARE(textOf(&dialog, "ResultTitle"), "Экзамен не сдан");
            QCOMPARE(textOf(&dialog, "ResultScore"), "Верно 1 из 20");
            QCOMPARE(textOf(&dialog, "ResultTime"), "Время: 20 мин 0 с. Время вышло");
        });
    }
};

QTEST_MAIN(tst_TrainerDialog)
#include "tst_trainerdialog.moc"
