#include "levelbook/LevelFile.h"

#include "core/ProjectFields.h"
#include "core/ProjectSchema.h"
#include "core/StoredRow.h"
#include "core/ValueRange.h"
#include "levelbook/BookGrid.h"
#include "levelbook/BookStore.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QFileInfo>

#include <vector>

namespace levelbook {

namespace {

// The file's name in a refusal.
QString named(const QString& path) { return QStringLiteral("'") + QFileInfo(path).fileName() + QStringLiteral("'"); }

// A number of a line as the file stores it, checked by the range rule; a
// value that is not a number (a word where a level belongs) or out of range
// refuses the file, naming the line and the field. A blank text holds no
// value, as a Null.
std::optional<double> number(const QVariant& v, const fld::Field& field, const core::ValueRange& range,
                             const QString& path, long long line) {
    if (!v.isValid()) return std::nullopt;
    const QString where = named(path) + QStringLiteral(" cannot be read: line %1, %2").arg(line).arg(field.text());
    std::optional<double> x;
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        if (v.toString().trimmed().isEmpty()) return std::nullopt;
        x = core::numberText(v.toString());
    } else {
        x = v.toDouble();
    }
    if (!x) throw vb::Error(vb::err::DataTypeConversion, core::notANumberMessage(where, v.toString()));
    if (!core::inRange(*x, range)) throw vb::Error(vb::err::Overflow, core::outOfRangeMessage(where, v.toString(), range));
    return x;
}

// A line of the file; a Null chainage is told apart from an empty one.
struct FileLine {
    BookRow row;
    bool chnNull = false;
};

// The lines of the file; none, with `tooLarge` set, when it holds more than the limit.
std::vector<FileLine> readLines(const QString& path, const LevelFileLimits& limits, bool& tooLarge) {
    db::Database d = ProjectSchema::openLevelFile(path);
    // A level file holds table Grl with every field the book reads.
    if (!d.HasTable(fld::Grl::def.text()))
        throw vb::Error(vb::err::UnrecognisedFormat, named(path) + QStringLiteral(" is not a level file: it has no table Grl."));
    for (const fld::Field& f : fld::Grl::def)
        if (!d.HasField(fld::Grl::def.text(), f.text()))
            throw vb::Error(vb::err::UnrecognisedFormat, named(path) + QStringLiteral(" is not a level file: its table Grl "
                                                                                      "has no field ") +
                                                             f.text() + u'.');
    // The values as the file stores them, in the order of its lines: a field
    // read by its type would read a word as 0.
    namespace g = fld::Grl;
    std::vector<FileLine> rows;
    const long long records = store::countRows(d, g::def);
    tooLarge = records > limits.maxLines;
    if (!tooLarge && records > 0) {
        rows.reserve(size_t(records));
        long long lineNo = 0;
        store::forEachRow(d, g::def, {}, [&](const store::Row& s) {
            // Lines added while the file was read: more than the limit is not read.
            if (tooLarge) return;
            if (qsizetype(rows.size()) >= limits.maxLines) {
                tooLarge = true;
                rows.clear();
                return;
            }
            ++lineNo;
            FileLine line;
            BookRow& r = line.row;
            const QVariant chn = s.stored(g::chn);
            r.chn = chn.isValid() ? chn.toString() : QString();
            line.chnNull = !chn.isValid();
            r.oft = number(s.stored(g::oft), g::oft, core::kOffset, path, lineNo);
            r.b = number(s.stored(g::b), g::b, core::kLevel, path, lineNo);
            r.i = number(s.stored(g::i), g::i, core::kLevel, path, lineNo);
            r.f = number(s.stored(g::f), g::f, core::kLevel, path, lineNo);
            r.hI = number(s.stored(g::hI), g::hI, core::kLevel, path, lineNo);
            r.rL = number(s.stored(g::rL), g::rL, core::kLevel, path, lineNo);
            const QVariant rem = s.stored(g::Rem);
            if (rem.isValid()) r.Rem = rem.toString();
            rows.push_back(std::move(line));
        }, store::Values::AsStored);
    }
    d.Close();
    return rows;
}

QString level(double v) { return vb::Format(v, "#0.000"); }

void fillFromFile(ui::GridModel& g, int r, const FileLine& line, float& curHI) {
    const BookRow& row = line.row;
    const bool chnNull = line.chnNull;
    g.setText(r, col::Chn, tTm(row.chn));
    if (row.oft) {
        const double oft = *row.oft;
        if (oft < 0) g.setText(r, col::Left, vb::CStr(-oft));
        else if (oft > 0) g.setText(r, col::Right, vb::CStr(oft));
        else if (!chnNull && !isChangePoint(row.chn)) g.setText(r, col::Center, vb::CStr(oft));
    }
    if (!row.i) {
        if (row.b) g.setText(r, col::BS, vb::CStr(*row.b));
        if (row.f) g.setText(r, col::FS, vb::CStr(*row.f));
        if (row.hI) {
            g.setText(r, col::HI, level(*row.hI));
            curHI = float(*row.hI);
        }
    } else {
        g.setText(r, col::IS, vb::CStr(*row.i));
    }
    if (row.rL) g.setText(r, col::RL, level(*row.rL));
    if (row.Rem) g.setText(r, col::Remark, *row.Rem);
}

} // namespace

QString tTm(const QString& text) {
    QString t = vb::Trim(text);
    if (t.isEmpty()) return t;
    if (vb::UCase(t) == QLatin1String("CP")) return QStringLiteral("CP");
    qsizetype k = 0;
    while (k < t.size() && !t[k].isDigit()) ++k;
    return t.mid(k);
}

LevelFileOutcome importLevelFile(const QString& path, ui::GridModel& g, float& curHI, const LevelFileLimits& limits) {
    LevelFileOutcome out;
    std::vector<FileLine> rows;
    try {
        bool tooLarge = false;
        rows = readLines(path, limits, tooLarge);
        if (tooLarge) {
            out.message = QStringLiteral("The level file holds more than %1 lines, more than the level book of a "
                                         "road of 100 km: it is not read.")
                              .arg(limits.maxLines);
            return out;
        }
    } catch (const vb::Error& e) {
        if (e.description().startsWith(named(path)))
            out.message = e.description();
        else if (e.number() == vb::err::UnrecognisedFormat || e.number() == vb::err::NotValidPassword)
            out.message = QStringLiteral("Your Selected file is not a grl database file");
        else if (e.number() == vb::err::PermissionDenied)
            out.message = named(path) + QStringLiteral(" cannot be read: you have no permission to read it.");
        else
            out.message = named(path) + QStringLiteral(" cannot be read: ") + e.description();
        return out;
    }
    ui::HiddenGrid hidden(g);
    resetBook(g);
    if (!rows.empty()) g.setRows(int(rows.size()) + 1);
    for (size_t k = 0; k < rows.size(); ++k) fillFromFile(g, int(k) + 1, rows[k], curHI);
    // The grid moves on one line, as after a Down key.
    g.setCurrent(std::min(2, g.rows() - 1), col::Chn);
    out.loaded = true;
    out.caption = QStringLiteral("OrvaneGrl-") + path;
    return out;
}

bool askToSaveChanges(bool& changed, const std::function<bool()>& save) {
    if (!changed) return true;
    const ui::Answer a = ui::MsgBox(QStringLiteral("Do you want to Save the changes you made to this file"),
                                    ui::Buttons::YesNoCancel);
    if (a == ui::Answer::Cancel) return false;
    if (a == ui::Answer::Yes && !save()) return false;
    changed = false;
    return true;
}

} // namespace levelbook
