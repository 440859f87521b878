// Window tests of the entry view's fonts: sizes in logical units and a CJK face in place of
// a missing one, so that Chinese text never shows as boxes.
#include "entry/ui/EntryFonts.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include "platform/Gbk.h"
#include "ui/support/QtTestMain.h"

class EntryFontsTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row gives a point size and the pixel size expected at 96 pixels to the inch, points ×
    // 96 / 72 rounded to nearest. For example, 12 gives 16, and 11 gives 14.67, so 15. Sizes of
    // zero or below give 1, and a huge size gives 1333 rather than overflowing.
    void pixelSizes_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pixels");
        QTest::newRow("default text") << 12 << 16;
        QTest::newRow("default title") << 10 << 13;   // 13.33 rounds down
        QTest::newRow("rounds half up") << 11 << 15;  // 14.67
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -8 << 1;
        QTest::newRow("absurd") << 2000000000 << 1333;
    }
    void pixelSizes() {
        QFETCH(int, points);
        QFETCH(int, pixels);
        QCOMPARE(EntryFontPixelSize(points), pixels);
    }

    // Serif faces and any unknown or empty name resolve to Noto Serif CJK SC. Sans faces resolve
    // to Noto Sans CJK SC. A face that is installed is kept as given.
    void missingFacesFallBackToACjkFace_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("family");
        QTest::newRow("宋体") << QStringLiteral("宋体") << QStringLiteral("Noto Serif CJK SC");
        QTest::newRow("SimSun") << QStringLiteral("SimSun") << QStringLiteral("Noto Serif CJK SC");
        QTest::newRow("楷体") << QStringLiteral("楷体") << QStringLiteral("Noto Serif CJK SC");
        QTest::newRow("黑体") << QStringLiteral("黑体") << QStringLiteral("Noto Sans CJK SC");
        QTest::newRow("Microsoft YaHei")
            << QStringLiteral("Microsoft YaHei") << QStringLiteral("Noto Sans CJK SC");
        QTest::newRow("unknown") << QStringLiteral("No Such Face")
                                 << QStringLiteral("Noto Serif CJK SC");
        QTest::newRow("empty") << QString() << QStringLiteral("Noto Serif CJK SC");
        QTest::newRow("installed")
            << QStringLiteral("Noto Sans CJK SC") << QStringLiteral("Noto Sans CJK SC");
    }
    void missingFacesFallBackToACjkFace() {
        QFETCH(QString, face);
        QFETCH(QString, family);
        // Both Noto families must exist, because every row resolves to one of them; without them
        // the test is skipped rather than failed.
        if (!QFontDatabase::hasFamily(QStringLiteral("Noto Serif CJK SC")) ||
            !QFontDatabase::hasFamily(QStringLiteral("Noto Sans CJK SC")))
            QSKIP("the Noto CJK fonts (fonts-noto-cjk) are not installed");
        QCOMPARE(ResolveEntryFontFamily(face), family);
    }

    void defaultFontDrawsChineseWithRealGlyphs() {
        // The face name goes in through gbk::Literal. 12 points must give 16 pixels, and the face
        // used must be one Qt lists for Simplified Chinese.
        const QFont font = MakeEntryFont(gbk::Literal("宋体"), 12);
        QCOMPARE(font.pixelSize(), 16);
        QVERIFY(QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(font.family()));
        const QFontMetrics metrics(font);
        // Ideographs and full-width punctuation must each have a glyph in the font rather than a
        // box, and must advance by exactly the pixel size.
        for (const QChar c : QStringLiteral("守株待兔，《》")) {
            QVERIFY(metrics.inFont(c));
            QCOMPARE(metrics.horizontalAdvance(c), 16);  // full-width, one em
        }
    }
};

QUILLMERE_QTEST_MAIN(EntryFontsTest)
#include "EntryFontsTest.moc"
