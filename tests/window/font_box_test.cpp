// Protects the font boxes of the real window: only an entry chosen from the list changes the
// line's edit box font; a typed family, even one that matches an entry and is confirmed with
// Enter or Tab, changes only the box's text. A box holds at most the 255 bytes a design
// file can store.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "app/main_window.h"
#include "tests/window/form_under_test.h"
#include "window/form_window.h"

using namespace velmo;
using namespace velmo::qt;
using velmo::qt::test::FormUnderTest;

class FontBoxTest : public QObject, private FormUnderTest {
  Q_OBJECT

 private:
  // An entry of the list other than the box's start font, by its index.
  int otherFamily() const {
    const std::vector<std::string>& items = form_->FontName1.items;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i] != form_->Edit1.font.name) {
        return static_cast<int>(i);
      }
    }
    qFatal("the font list holds no family but the start font");
  }

  void typeFamily(QComboBox& box, const std::string& family) {
    box.setFocus();
    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), QString::fromStdString(family));
  }

 private slots:
  void initTestCase() { readFonts(); }

  void init() {
    makeForm();
    showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { dropForm(); }

  void confirmedTypedFamilyChangesOnlyTheText_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Tab") << int(Qt::Key_Tab);
  }
  void confirmedTypedFamilyChangesOnlyTheText() {
    QFETCH(int, key);
    const std::string family = form_->FontName1.items[otherFamily()];
    const std::string startFont = form_->Edit1.font.name;
    QComboBox& box = shown<QComboBox>(form_->FontName1);
    typeFamily(box, family);
    QTest::keyClick(box.lineEdit(), static_cast<Qt::Key>(key));
    QCOMPARE(form_->FontName1.text, family);
    QCOMPARE(form_->FontName1.itemIndex, -1);
    QCOMPARE(form_->Edit1.font.name, startFont);
    // Sent to the box itself, as the window's focus does, it is the same.
    typeFamily(box, family);
    QTest::keyClick(&box, static_cast<Qt::Key>(key));
    QCOMPARE(form_->Edit1.font.name, startFont);
    QCOMPARE(box.lineEdit()->text(), QString::fromStdString(family));
  }

  // Stepping through the list with the arrow keys, or picking in the open list, selects.
  void choosingFromTheListChangesTheFont() {
    QComboBox& box = shown<QComboBox>(form_->FontName1);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Down);
    QVERIFY(form_->FontName1.itemIndex >= 0);
    const std::string stepped = form_->FontName1.items[form_->FontName1.itemIndex];
    QCOMPARE(form_->Edit1.font.name, stepped);

    const int wanted =
        otherFamily() == form_->FontName1.itemIndex ? otherFamily() + 1 : otherFamily();
    box.showPopup();
    QAbstractItemView& list = *box.view();
    list.setCurrentIndex(box.model()->index(wanted, 0));
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(form_->FontName1.itemIndex, wanted);
    QCOMPARE(form_->Edit1.font.name, form_->FontName1.items[wanted]);
  }

  // Typing beyond 255 bytes is refused, so the design stays savable.
  void boxHoldsAtMost255Bytes() {
    QComboBox& box = shown<QComboBox>(form_->Fontname10);
    typeFamily(box, std::string(300, 'x'));
    QCOMPARE(form_->Fontname10.text, std::string(255, 'x'));
    QCOMPARE(box.lineEdit()->text().size(), 255);
  }
};

QTEST_MAIN(FontBoxTest)
#include "font_box_test.moc"
