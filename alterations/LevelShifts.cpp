/*
 * Builds the change plans of the four level commands. The three commands that take a typed value
 * first read and check that value. They then call shiftRefusal, which scans the whole range, so
 * one level going out of range refuses everything before any change is planned. Each command then
 * hands levelCommand two lambdas: one gives a reading's field changes, and one fills the section
 * row's update. levelCommand walks the unlocked sections and gathers the reading changes from the
 * centre on. It keeps a row update only when that update holds fields.
 */
#include "alterations/LevelShifts.h"

#include "alterations/EnteredNumber.h"
#include "platform/vb/Vb.h"

#include <functional>

namespace alter {
namespace {

// An empty level becomes a null QVariant, so copying it into another field empties that field.
QVariant level(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }
// The FRL-based commands treat a level of 0 the same as an empty one.
bool hasLevel(const std::optional<double>& v) { return v && *v != 0; }

// Appends a 0 for each of the section row's six area fields.
void clearAreas(SectionUpdate& u) {
    for (const fld::Field* f : {&fld::LSect::LcA, &fld::LSect::RcA, &fld::LSect::LfA, &fld::LSect::RfA, &fld::LSect::LgA,
                                &fld::LSect::RgA})
        u.set.emplace_back(*f, 0.0);
}

// The walk shared by the four commands: `reading` returns the changes of one
// reading (none to leave it), `row` fills the row's update and is told
// whether a reading changed.
Outcome levelCommand(const std::vector<Section>& sections, const RangeChoice& range, const QString& message,
                     const std::function<FieldValues(const store::CSectRow&)>& reading,
                     const std::function<void(const store::LSectRow&, bool readingsChanged, SectionUpdate&)>& row) {
    // alterationRange leaves out locked sections, so they get no reading or row changes.
    const WorkSet work = alterationRange(sections, range);
    if (!work.refusal.isEmpty()) return Outcome::refuse(work.refusal);
    Outcome out;
    for (int i : work.rows) {
        const Section& s = sections[size_t(i)];
        bool changed = false;
        // Readings before the centre are never visited. A section without a centre adds no reading
        // changes, but its row lambda still runs with changed false.
        for (const store::CSectRow& r : s.fromCentre()) {
            FieldValues set = reading(r);
            if (set.empty()) continue;
            changed = true;
            out.plan.readings.push_back({keyOf(r), std::move(set)});
        }
        // The update is keyed by the section's chainage. A row lambda that adds nothing leaves the
        // section out of the plan.
        SectionUpdate u{s.row.chn, {}};
        row(s.row, changed, u);
        if (!u.set.empty()) out.plan.sections.push_back(std::move(u));
    }
    // The success message is set even when the walk planned no change at all.
    out.message = message;
    return out;
}

// A level that a shift or a sum would put out of range refuses the command.
std::optional<QString> outOfRange(const std::optional<double>& level, double d, const QString& box, const QString& answer) {
    // An empty level stays empty after the shift, so it can never go out of range.
    if (!level || core::inRange(*level + d, core::kLevel)) return std::nullopt;
    // chopped(1) drops the last character of the standard range message, so that the offending
    // level and "nothing is changed" can follow it.
    return core::outOfRangeMessage(QStringLiteral("\"") + box + u'"', answer, core::kLevel).chopped(1) +
           QStringLiteral(" for the level ") + vb::CStr(*level) + QStringLiteral(", nothing is changed.");
}

// The sections' levels that the shift would carry out of range: the first refusal.
std::optional<QString> shiftRefusal(const std::vector<Section>& sections, const RangeChoice& range, double d,
                                    bool ground, const QString& box, const QString& answer) {
    // Uses the same unlocked rows as the commands, but checks every stored reading, not only those
    // from the centre on.
    for (int i : alterationRange(sections, range).rows) {
        const Section& s = sections[size_t(i)];
        // The row's own level is tested before its readings, and the first failure found is
        // returned.
        if (auto m = outOfRange(ground ? s.row.Grl : s.row.FRL, d, box, answer)) return m;
        for (const store::CSectRow& r : s.readings)
            if (auto m = outOfRange(ground ? r.Grl : r.FRL, d, box, answer)) return m;
    }
    return std::nullopt;
}

} // namespace

Outcome shiftFormationLevels(const std::vector<Section>& sections, const RangeChoice& range, const QString& answer) {
    QString refusal;
    // With ReadsZero, a text without a number reads 0, and the next line then refuses it with an
    // empty message, that is, silently.
    const std::optional<double> typed = typedValue(answer, core::kLevelShift, kFormationLevelsBox, core::NoNumber::ReadsZero, refusal);
    // A distance of 0 would change nothing. The refusal text is empty unless typedValue wrote a
    // message.
    if (!typed || *typed == 0) return Outcome::refuse(refusal);
    const double d = *typed;
    if (auto m = shiftRefusal(sections, range, d, false, kFormationLevelsBox, answer)) return Outcome::refuse(*m);
    return levelCommand(
        sections, range, QStringLiteral("Formation Levels Changes Successfully"),
        [d](const store::CSectRow& r) {
            // Example: FRL 101.25 with d -0.25 becomes 101.0. Readings whose FRL is 0 or empty get
            // no change.
            return hasLevel(r.FRL) ? FieldValues{{fld::CSect::FRL, *r.FRL + d}} : FieldValues{};
        },
        [d](const store::LSectRow& row, bool, SectionUpdate& u) {
            // The row's FRL shifts whenever it is present, even when it is 0, which differs from
            // how the readings are treated.
            if (row.FRL) u.set.emplace_back(fld::LSect::FRL, *row.FRL + d);
        });
}

Outcome shiftGroundLevels(const std::vector<Section>& sections, const RangeChoice& range, const QString& answer) {
    QString refusal;
    const std::optional<double> typed = typedValue(answer, core::kLevelShift, kGroundLevelsBox, core::NoNumber::ReadsZero, refusal);
    if (!typed || *typed == 0) return Outcome::refuse(refusal);
    const double d = *typed;
    if (auto m = shiftRefusal(sections, range, d, true, kGroundLevelsBox, answer)) return Outcome::refuse(*m);
    return levelCommand(
        sections, range, QStringLiteral("GRL Changes Successfully"),
        [d](const store::CSectRow& r) {
            // A ground level of 0 still shifts; only an empty one is left as it is.
            return r.Grl ? FieldValues{{fld::CSect::Grl, *r.Grl + d}} : FieldValues{};
        },
        [d](const store::LSectRow& row, bool, SectionUpdate& u) {
            if (row.Grl) u.set.emplace_back(fld::LSect::Grl, *row.Grl + d);
        });
}

Outcome formationFromGround(const std::vector<Section>& sections, const RangeChoice& range,
                            const std::optional<QString>& answer) {
    QString refusal;
    // Refused: an answer with no number is refused rather than read as 0, because 0 here means FRL
    // = GRL.
    const std::optional<double> x =
        answer ? typedValue(*answer, core::kLevelShift, kFormationFromGroundBox, core::NoNumber::Refused, refusal)
               : std::nullopt;
    if (!x) return Outcome::refuse(refusal);
    // This line is reached only with an answer present. The check runs against ground levels
    // because the new FRL is Grl + x.
    if (auto m = shiftRefusal(sections, range, *x, true, kFormationFromGroundBox, *answer)) return Outcome::refuse(*m);
    // An empty ground level gives a null FRL.
    auto plus = [x](const std::optional<double>& grl) { return grl ? QVariant(*grl + *x) : QVariant(); };
    return levelCommand(
        sections, range, QStringLiteral("GRL now transfer to FRL Successfully"),
        [plus](const store::CSectRow& r) {
            // Every reading from the centre on is written, with Area set to 0, even when its
            // ground level is empty.
            return FieldValues{{fld::CSect::FRL, plus(r.Grl)}, {fld::CSect::Area, 0.0}};
        },
        [plus](const store::LSectRow& row, bool, SectionUpdate& u) {
            // The row always gets an FRL and cleared areas, so every unlocked section of the range
            // ends up in the plan.
            u.set.emplace_back(fld::LSect::FRL, plus(row.Grl));
            clearAreas(u);
        });
}

// No value is typed here, so no range check runs before the copy.
Outcome groundFromFormation(const std::vector<Section>& sections, const RangeChoice& range) {
    return levelCommand(
        sections, range, QStringLiteral("FRL now transfer to GRL Successfully"),
        [](const store::CSectRow& r) {
            // Only readings with a non-zero FRL copy it into Grl, and only those have their Area
            // reset.
            return hasLevel(r.FRL) ? FieldValues{{fld::CSect::Grl, level(r.FRL)}, {fld::CSect::Area, 0.0}}
                                   : FieldValues{};
        },
        [](const store::LSectRow& row, bool readingsChanged, SectionUpdate& u) {
            // The row's areas are cleared when either its own level or any of its readings
            // changed. A section where nothing changed gets no update.
            const bool rowChanges = hasLevel(row.FRL);
            if (rowChanges) u.set.emplace_back(fld::LSect::Grl, level(row.FRL));
            if (rowChanges || readingsChanged) clearAreas(u);
        });
}

} // namespace alter
