// Protects the file dialogs' filters: the toolkit's "Description|*.ext" pairs become Qt's
// "Description (*.ext)" name filters, with several patterns separated by blanks.
#include <QTest>

#include "window/qt_dialogs.h"

using velmo::qt::toNameFilters;

class QtDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // A table of filters as the form writes them and the name filters Qt gets.
  void filtersBecomeNameFilters() {
    struct Case {
      std::string filter;
      QStringList expected;
    };
    const Case cases[] = {
        {"BMP|*.bmp", {"BMP (*.bmp)"}},
        {"\xcf\xe0\xf0\xe0\xec\xe5\xf2\xf0\xfb|*.v61|All|*.*",
         {QString::fromUtf8("Параметры (*.v61)"), "All (*.*)"}},
        {"Pictures|*.bmp;*.png", {"Pictures (*.bmp *.png)"}},
        {"", {}},
        {"Dangling", {}},
    };
    for (const Case& c : cases) {
      QCOMPARE(toNameFilters(c.filter), c.expected);
    }
  }
};

QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"
