#pragma once
// The printer of the program: Qt print support, a PDF file unless the user
// chose a printer in the printer dialog (shown through the dialog service).
// Positions are in centimetres from the page's top-left corner.
#include <QFont>
#include <QPointF>
#include <QString>
#include <memory>

class QPainter;
class QPrinter;

namespace print {

// The PDF the printer writes unless told otherwise.
QString defaultPdfPath();

class Printer {
public:
    // Orientation numbers of the legacy printer object.
    enum Orientation { Portrait = 1, Landscape = 2 };

    Printer();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    QPrinter& qprinter();
    void setPdfFile(const QString& path);
    QString pdfFile() const;
    // The printer dialog; false when the user cancelled it (the printer then
    // keeps its settings).
    bool choose();
    QString deviceName() const;
    void setOrientation(int orientation);
    int orientation() const;

    // Drawing. The document starts with the first drawing call (or begin) and
    // ends with end(); a printer that cannot start raises vb::Error 482.
    void begin();
    bool active() const;
    void newPage();
    void end();
    int pageCount() const { return pages_; }
    QPainter& painter();

    // Pen width in device pixels and style, font size in points.
    void setPenWidth(int pixels);
    void setPenStyle(Qt::PenStyle style);
    void setFontSize(double points);
    double fontSize() const { return fontSize_; }
    void line(QPointF fromCm, QPointF toCm);
    // Text with its top-left corner at the point, in the current font.
    void text(QPointF topLeftCm, const QString& text);
    // Text turned by the angle (degrees counter-clockwise) in the given font.
    void rotatedText(QPointF topLeftCm, const QString& text, const QFont& font, double angleDegrees);
    // Device pixels of a position in centimetres.
    QPointF toDevice(QPointF cm) const;
    double pixelsPerCm() const;

private:
    void applyPen();
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    int penWidth_ = 1;
    Qt::PenStyle penStyle_ = Qt::SolidLine;
    double fontSize_ = 8.25;
    int pages_ = 0;
};

} // namespace print
