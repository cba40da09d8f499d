/*
 * Wraps a high-resolution QPrinter that writes a PDF unless another printer is chosen, and a
 * QPainter that exists only while a document is being drawn. begin() creates the painter when
 * needed, and painter(), line(), text(), rotatedText() and newPage() all call it, so the first
 * drawing call starts the document. end() or the destructor finishes it. Pen and font settings are
 * kept in fields, so they outlast the painter and are applied again to each new one. Positions in
 * centimetres are scaled by the printer's resolution.
 */
#include "platform/print/Printer.h"

#include "platform/files/TextFile.h"
#include "platform/print/RotatedText.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QStandardPaths>

namespace print {

QString defaultPdfPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Orvane print.pdf"));
}

Printer::Printer() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(defaultPdfPath());
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageOrientation(QPageLayout::Portrait);
    // Full-page mode puts the origin at the paper's corner rather than inside the margins, which
    // the centimetre positions rely on.
    printer_->setFullPage(true);
}

Printer::~Printer() {
    // Finishes the PDF even when end() was never called.
    if (active()) end();
}

QPrinter& Printer::qprinter() { return *printer_; }

void Printer::setPdfFile(const QString& path) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(path);
}

QString Printer::pdfFile() const { return printer_->outputFileName(); }

bool Printer::choose() { return ui::dialogs().choosePrinter(*printer_); }

QString Printer::deviceName() const {
    return printer_->outputFormat() == QPrinter::PdfFormat ? QStringLiteral("PDF: ") + printer_->outputFileName()
                                                          : printer_->printerName();
}

void Printer::setOrientation(int orientation) {
    printer_->setPageOrientation(orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int Printer::orientation() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? Landscape : Portrait;
}

void Printer::begin() {
    // Returning early lets every drawing call go through begin().
    if (active()) return;
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
        files::guardWrite(printer_->outputFileName());
    painter_ = std::make_unique<QPainter>();
    // The failed painter is dropped so active() stays false.
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        throw vb::Error(482, QStringLiteral("Printer error"));
    }
    pages_ = 1;
    painter_->setRenderHint(QPainter::Antialiasing);
    // A new painter starts with Qt defaults, so the stored pen and font are set on it.
    applyPen();
    setFontSize(fontSize_);
}

bool Printer::active() const { return painter_ && painter_->isActive(); }

void Printer::newPage() {
    // A newPage() before any drawing starts the document and then adds a page, so pageCount()
    // becomes 2.
    begin();
    if (!printer_->newPage()) throw vb::Error(482, QStringLiteral("Printer error"));
    ++pages_;
}

void Printer::end() {
    if (!painter_) return;
    painter_->end();
    painter_.reset();
}

QPainter& Printer::painter() {
    begin();
    return *painter_;
}

// Resolution is in dots per inch: 1200 dpi gives about 472.4 per cm.
double Printer::pixelsPerCm() const { return printer_->resolution() / 2.54; }

QPointF Printer::toDevice(QPointF cm) const { return cm * pixelsPerCm(); }

void Printer::applyPen() {
    if (!painter_) return;
    QPen pen(Qt::black);
    pen.setWidth(std::max(1, penWidth_));
    pen.setStyle(penStyle_);
    painter_->setPen(pen);
}

void Printer::setPenWidth(int pixels) {
    penWidth_ = pixels;
    applyPen();
}

void Printer::setPenStyle(Qt::PenStyle style) {
    penStyle_ = style;
    applyPen();
}

void Printer::setFontSize(double points) {
    fontSize_ = points;
    // The size is kept for begin() to apply when no painter exists yet.
    if (!painter_) return;
    QFont f = painter_->font();
    f.setPointSizeF(std::max(1.0, points));
    painter_->setFont(f);
}

void Printer::line(QPointF fromCm, QPointF toCm) { painter().drawLine(toDevice(fromCm), toDevice(toCm)); }

void Printer::text(QPointF topLeftCm, const QString& text) {
    QPainter& p = painter();
    drawRotatedText(p, toDevice(topLeftCm), text, p.font(), 0);
}

void Printer::rotatedText(QPointF topLeftCm, const QString& text, const QFont& font, double angleDegrees) {
    drawRotatedText(painter(), toDevice(topLeftCm), text, font, angleDegrees);
}

} // namespace print
