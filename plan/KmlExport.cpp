/*
 * Writes the point grid as a KML file. The template's bytes are copied first, then the grid's
 * coordinates and placemarks follow as XML-escaped UTF-8 through Writer. Writer gathers output in
 * memory and hands it to the SafeFile in blocks of at least 1 MiB. The file takes the output's
 * place only at commit, after the final flush.
 */
#include "plan/KmlExport.h"

#include "plan/PathGrid.h"
#include "platform/files/TextFile.h"
#include "platform/vb/VbError.h"

#include <QFile>

namespace plan {

namespace {

// Text for XML content: markup characters as references, other characters as UTF-8.
QByteArray xml(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

class Writer {
public:
    // The buffer is reserved at the flush threshold, so it does not reallocate while filling up to
    // it.
    explicit Writer(files::SafeFile& f) : f_(f) { buf_.reserve(1 << 20); }
    Writer& operator<<(const char* s) {
        buf_.append(s);
        flushIfFull();
        return *this;
    }
    Writer& operator<<(const QByteArray& s) {
        buf_.append(s);
        flushIfFull();
        return *this;
    }
    void flush() {
        if (!buf_.isEmpty()) f_.write(buf_);
        buf_.clear();
    }

private:
    void flushIfFull() {
        // The check follows each append, so a single large append can push the buffer past 1 MiB;
        // it is then written whole.
        if (buf_.size() >= (1 << 20)) flush();
    }
    files::SafeFile& f_;
    QByteArray buf_;
};

} // namespace

void exportKml(const ui::GridModel& g, const QString& templatePath, const QString& outputPath) {
    files::guardRead(templatePath);
    QFile t(templatePath);
    // A failed open raises PermissionDenied when the file exists, and FileNotFound otherwise.
    if (!t.open(QIODevice::ReadOnly)) vb::raise(t.exists() ? vb::err::PermissionDenied : vb::err::FileNotFound);
    const QByteArray head = t.readAll();
    // Because of trimmed(), blanks or line ends after "<coordinates>" are accepted.
    if (!head.trimmed().endsWith("<coordinates>"))
        throw vb::Error(vb::err::InvalidCall,
                        QStringLiteral("The template plan.kml must end with the open <coordinates> of its path..."));
    // Every write, the flush and the sync are checked before an earlier Plan.kml is replaced.
    files::SafeFile f(outputPath);
    Writer w(f);
    w << head;
    const int rows = g.rows();
    // Row 0 is the head; each point is written as "lon,lat,0 ", with height 0.
    for (int r = 1; r < rows; ++r)
        w << xml(g.text(r, pc::Longitude)) << "," << xml(g.text(r, pc::Latitude)) << ",0 ";
    w << "</coordinates>\r\n</LineString>\r\n</Placemark>\r\n";
    for (int r = 1; r < rows; ++r) {
        const QByteArray chn = xml(g.text(r, pc::Chainage));
        w << "<Placemark>\r\n<name>" << chn << "</name>\r\n<description>Chainage: " << chn
          << "</description>\r\n<Point>\r\n<coordinates>" << xml(g.text(r, pc::Longitude)) << ","
          << xml(g.text(r, pc::Latitude)) << ",0 </coordinates>\r\n</Point>\r\n</Placemark>\r\n";
    }
    w << "</Document>\r\n</kml>\r\n";
    // The flush must precede commit, or the last block, up to 1 MiB, would be missing from the
    // committed file.
    w.flush();
    f.commit();
}

QString kmlCreatedMessage(const QString& projectFolder) {
    return files::withSeparator(projectFolder) + QStringLiteral("Plan.kml File is created..");
}

} // namespace plan
