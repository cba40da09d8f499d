#include "shell/SettingsFiles.h"

#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

namespace shell {
namespace {

// The order matters: readSetupLine finds the seven colour tags by their index here. The list also
// decides which lines saveSetupIni drops before writing its own.
const QStringList ownTags{"c00-", "c01-", "c02-", "c03-", "c04-", "c05-", "c06-",
                          "Area", "GRLD", "FRLD", "GSlp", "Incr", "NilQ", "SmeG"};

int areaIndex(const QString& text, int fallback) {
    // Blank text keeps the current value; otherwise the integer part is taken, so "2.7" gives 2,
    // and only 0 to 3 are accepted.
    if (vb::Trim(text).isEmpty()) return fallback;
    const double v = vb::Int(vb::Val(text));
    return v >= 0 && v <= 3 ? int(v) : fallback;
}

// The number of a tSet.ini line ("00002-..." gives 2), 0 when it has none.
int lineNumber(const QString& line) {
    // The line must start with five digits and a dash. For example, "00021-x" reads as 21, which
    // is out of range and gives 0.
    if (line.size() < 6 || line.at(5) != u'-') return 0;
    for (int i = 0; i < 5; ++i)
        if (!line.at(i).isDigit()) return 0;
    const int n = line.left(5).toInt();
    return n >= 1 && n <= 20 ? n : 0;
}

// One line of setup.ini; a value that cannot be read raises before its
// setting is changed.
void readSetupLine(const QString& line, MainSettings& s) {
    // Tags are case-sensitive, so a line starting "area" is ignored.
    const QString tag = line.left(4);
    const QString rest = line.mid(4);
    // The first seven tags are the colour lines "c00-" to "c06-".
    if (const auto colour = ownTags.indexOf(tag); colour >= 0 && colour < 7) {
        s.txtCol[size_t(colour)] = rest;
    } else if (tag == "Area") {
        s.optArea = areaIndex(rest, s.optArea);
    } else if (tag == "GRLD") {
        // Ticking one dashed line unticks the other.
        s.chkGLD = true;
        s.chkFLD = false;
    } else if (tag == "FRLD") {
        s.chkFLD = true;
        s.chkGLD = false;
    } else if (tag == "GSlp") {
        s.hasGutterSlope = true;
        s.gutterSlope = rest;
    } else if (tag == "Incr") {
        s.cboCIncr = rest;
    } else if (tag == "NilQ") {
        // Any nonzero number ticks the box. A value vb::Val cannot read raises here before the
        // setting changes, and loadSetupIni catches it.
        s.chkNilQty = vb::Val(rest) != 0;
    } else if (tag == "SmeG") {
        s.chkSameGrl = vb::Val(rest) != 0;
    }
}

} // namespace

bool loadSetupIni(const QString& path, MainSettings& s, QList<UnreadLine>* unread) {
    if (!files::exists(path)) return false;
    const QStringList lines = files::readLines(path);
    for (int number = 1; number <= lines.size(); ++number) {
        // Each line is tried on its own, so one bad line is recorded and the others still apply.
        try {
            readSetupLine(lines[number - 1], s);
        } catch (const vb::Error&) {
            if (unread) unread->append({number, lines[number - 1]});
        }
    }
    // cboDigit is set to "2" whatever the file holds.
    s.cboDigit = "2";
    return true;
}

void saveSetupIni(const QString& path, const MainSettings& s) {
    QStringList out;
    if (files::exists(path)) {
        for (const QString& line : files::readLines(path))
            if (!ownTags.contains(line.left(4))) out << line;
    }
    // The lines of this program are appended after the kept lines; GRLD and FRLD are written only
    // when ticked.
    for (int i = 0; i < 7; ++i) out << QString("c0%1-").arg(i) + s.txtCol[size_t(i)];
    out << "Area" + QString::number(s.optArea);
    if (s.chkGLD) out << "GRLD";
    if (s.chkFLD) out << "FRLD";
    if (s.hasGutterSlope) out << "GSlp" + s.gutterSlope;
    out << "Incr" + s.cboCIncr;
    out << QString("NilQ%1").arg(s.chkNilQty ? 1 : 0);
    out << QString("SmeG%1").arg(s.chkSameGrl ? 1 : 0);
    files::writeLines(path, out);
}

bool loadTSetIni(const QString& path, MainSettings& s, QList<UnreadLine>* unread) {
    if (!files::exists(path)) return false;
    const QStringList lines = files::readLines(path);
    for (int number = 1; number <= lines.size(); ++number) {
        const QString& line = lines[number - 1];
        const int n = lineNumber(line);
        // Lines without a valid number are skipped here, so saveTSetIni does not write them back.
        if (n == 0) continue;
        const QString rest = line.mid(6);
        // The raw text is stored before any parsing, so lines other than 2 to 4 are written back
        // as they were read.
        s.projectLines[size_t(n - 1)] = rest;
        try {
            if (n == 2) s.optArea = areaIndex(rest, s.optArea);
        } catch (const vb::Error&) {
            if (unread) unread->append({number, line});
        }
        if (n == 3 && !vb::Trim(rest).isEmpty()) s.txtTmpl = rest;
        // Only "2", "3" or "4" is accepted; any other value leaves kmDigits unchanged.
        if (n == 4 && QStringList({"2", "3", "4"}).contains(vb::Trim(rest))) s.kmDigits = vb::Trim(rest);
    }
    return true;
}

QString unreadMessage(const QList<std::pair<QString, QList<UnreadLine>>>& files) {
    QStringList parts;
    for (const auto& [name, lines] : files)
        for (const UnreadLine& l : lines)
            parts << QString("line %1 of %2 (\"%3\")").arg(l.number).arg(name, l.text.left(60));
    if (parts.isEmpty()) return {};
    return "These settings could not be read and keep their values: " + parts.join(", ") + ".";
}

void saveTSetIni(const QString& path, const MainSettings& s) {
    QStringList out;
    for (int n = 1; n <= 20; ++n) {
        QString text = s.projectLines[size_t(n - 1)];
        if (n == 2) text = QString::number(s.optArea);
        if (n == 3) text = s.txtTmpl;
        if (n == 4) text = s.kmDigits;
        // Numbers are zero-padded to five digits, so 3 becomes "00003-", which is the form
        // lineNumber reads.
        out << vb::Format(n, "00000") + "-" + text;
    }
    files::writeLines(path, out);
}

} // namespace shell
