// The pictures of the start-up are painted at build time; what the windows
// show must be what the painting code paints now, pixel for pixel.

#include <QIcon>
#include <QImage>
#include <QTest>

#include "app/artwork.h"
#include "app/artwork_paint.h"
#include "tests/gui/gui_test_support.h"

using namespace almanox;

Q_DECLARE_METATYPE(QImage)

class TestArtwork : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void shownAsPainted_data();
  void shownAsPainted();
};

void TestArtwork::shownAsPainted_data() {
  QTest::addColumn<QImage>("shown");
  QTest::addColumn<QImage>("painted");
  QTest::addColumn<QSize>("size");
  QTest::newRow("intro") << gui::introPicture().toImage() << gui::paintIntroPicture().toImage()
                         << QSize(420, 260);
  for (int size : gui::kAppIconSizes) {
    QTest::addRow("icon %d", size) << gui::appIcon().pixmap(size, size).toImage()
                                   << gui::paintAppIcon(size).toImage() << QSize(size, size);
  }
  for (int g = 0; g < gui::kGlyphCount; ++g) {
    for (int scale : gui::kGlyphScales) {
      const auto glyph = gui::Glyph(g);
      QTest::addRow("glyph %d at %dx", g, scale)
          << gui::glyphIcon(glyph).pixmap(QSize(24, 24), scale).toImage()
          << gui::paintGlyph(glyph, scale).toImage() << QSize(24 * scale, 24 * scale);
    }
  }
}

void TestArtwork::shownAsPainted() {
  QFETCH(QImage, shown);
  QFETCH(QImage, painted);
  QFETCH(QSize, size);
  QCOMPARE(shown.size(), size);
  QCOMPARE(shown.format(), painted.format());
  QVERIFY(shown == painted);
}

ALMANOX_GUI_TEST_MAIN(TestArtwork)
#include "test_artwork.moc"
