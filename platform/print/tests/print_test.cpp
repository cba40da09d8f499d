// Printing: turned text placed as the legacy text output placed it, and a
// print of pages with turned text giving a PDF.
#include "platform/print/Printer.h"
#include "platform/print/RotatedText.h"
#include "tests/support/ScriptedDialogsFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The box of the pixels painted dark.
QRect inkBox(const QImage& img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

QImage render(double angle, const QString& text = "DATUM 100") {
    QImage img(400, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    print::drawRotatedText(p, QPointF(200, 200), text, print::legacyFont("DejaVu Sans", 24, 700), angle);
    return img;
}

int pdfPages(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return int(QString::fromLatin1(pdf).count(page));
}

} // namespace

TEST(RotatedText, TextRunsAtTheAngleFromItsTopLeftCorner) {
    // Level text: to the right of and below the point.
    const QRect flat = inkBox(render(0));
    EXPECT_GE(flat.left(), 199);
    EXPECT_GE(flat.top(), 199);
    EXPECT_GT(flat.width(), flat.height());
    // Escapement 900: the line runs upward from the point with the letters'
    // tops towards the left, so the text lies to the right of and above it
    // (moving the point left by half the height centres the text on it).
    const QRect up = inkBox(render(90));
    EXPECT_GE(up.left(), 199);
    EXPECT_LE(up.right(), 200 + 24 + 1);
    EXPECT_LE(up.bottom(), 201);
    EXPECT_GT(up.height(), up.width());
    EXPECT_NEAR(up.height(), flat.width(), 3);
    // Any angle: 45 degrees up and to the right.
    const QRect slant = inkBox(render(45));
    EXPECT_GE(slant.left(), 195);
    EXPECT_LE(slant.bottom(), 225);
    EXPECT_GT(slant.width(), 40);
    EXPECT_GT(slant.height(), 40);
}

TEST(RotatedText, EmptyTextDrawsNothingAndThePainterIsRestored) {
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const QFont before = p.font();
    print::drawRotatedText(p, QPointF(50, 50), QString(), print::legacyFont("DejaVu Sans", 12, 400), 90);
    print::drawRotatedText(p, QPointF(50, 50), "12.5", print::legacyFont("DejaVu Sans", 12, 400), 90);
    EXPECT_EQ(p.font(), before);
    EXPECT_TRUE(p.transform().isIdentity());
    p.end();
    EXPECT_TRUE(inkBox(img).isValid());
    EXPECT_FALSE(inkBox(render(90, QString())).isValid());
}

class PrinterTest : public testsupport::ScriptedDialogsFixture {};

TEST_F(PrinterTest, PagesWithTurnedTextGiveAPdf) {
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("sections.pdf");
    print::Printer printer;
    printer.setPdfFile(file);
    printer.setOrientation(print::Printer::Landscape);
    EXPECT_EQ(printer.orientation(), int(print::Printer::Landscape));
    printer.setPenWidth(6);
    printer.setFontSize(11.25);
    printer.line({8, 13}, {25, 13});
    printer.text({6, 12.5}, "DATUM : 100");
    for (int i = 0; i < 10; ++i)
        printer.rotatedText({8.0 + i, 21}, QString::number(i * 1.25, 'f', 2), print::legacyFont("DejaVu Sans", 60, 400), 90);
    printer.newPage();
    printer.setPenStyle(Qt::DotLine);
    printer.line({8, 13}, {25, 10});
    printer.rotatedText({10, 10}, "01/250", print::legacyFont("DejaVu Sans", 80, 700), 30);
    printer.end();
    EXPECT_EQ(printer.pageCount(), 2);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_GT(pdf.size(), 2000);
    EXPECT_EQ(pdfPages(pdf), 2);
}

TEST_F(PrinterTest, PrinterDialogGoesThroughTheDialogService) {
    print::Printer printer;
    dialogs().expectPrinter(false);
    EXPECT_FALSE(printer.choose());
    dialogs().expectPrinter(true);
    EXPECT_TRUE(printer.choose());
    EXPECT_TRUE(printer.deviceName().startsWith("PDF"));
    EXPECT_TRUE(printer.pdfFile().endsWith(".pdf"));
}
