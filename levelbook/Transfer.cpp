/*
 * Plans and writes the transfer of the ground and formation books into the stored sections. A
 * Planner walks every line of both books. It skips lines that hold no reading, colours the cells
 * of lines it leaves out, counts them, and collects one SectionWrite per point plus a chainage-row
 * write for centre readings. An unreadable level stops the plan with a failure. applyTransfer then
 * either shows that failure or makes all the writes in one transaction. The message at the end
 * counts what was left out.
 */
#include "levelbook/Transfer.h"

#include "core/ProjectFields.h"
#include "core/ChainageText.h"
#include "core/ValueRange.h"
#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <set>
#include <tuple>

namespace levelbook {

namespace {

using Key = std::tuple<QString, QChar, float>;

// Side 'L', 'C' or 'R'. The offset is 0 for a centre reading.
struct Reading {
    QChar side;
    float oft = 0;
};

// The one filled offset column of a line; none when there is no offset or
// more than one.
std::optional<Reading> readingOf(const ui::GridModel& g, int r) {
    // The function counts the non-blank offset columns. A left or right text that offsetCell
    // cannot read makes the line bad. Example: Left "2.5" alone gives L 2.5; Left and Center both
    // filled give none.
    std::optional<Reading> out;
    int filled = 0;
    auto offset = [&](int c) -> std::optional<float> {
        const std::optional<double> v = offsetCell(g.text(r, c));
        if (!v) return std::nullopt;
        return float(*v);
    };
    bool bad = false;
    if (!isBlank(g, r, col::Left)) {
        ++filled;
        const std::optional<float> o = offset(col::Left);
        bad = bad || !o;
        out = Reading{u'L', o.value_or(0)};
    }
    // The centre cell's text is not read as a number; its offset is always 0.
    if (!isBlank(g, r, col::Center)) ++filled, out = Reading{u'C', 0.0f};
    if (!isBlank(g, r, col::Right)) {
        ++filled;
        const std::optional<float> o = offset(col::Right);
        bad = bad || !o;
        out = Reading{u'R', o.value_or(0)};
    }
    if (filled != 1 || bad) return std::nullopt;
    return out;
}

void mark(ui::GridModel& g, int r, int c, bool on) {
    ui::CellStyle s = g.style(r, c);
    const uint32_t back = on ? colour::Mark : ui::CellStyle::Default;
    // A cell already in the wanted colour keeps its style untouched. Only the back colour changes.
    if (s.back == back) return;
    s.back = back;
    g.setStyle(r, c, s);
}

QString upper(const QString& t) { return vb::UCase(t); }

class Planner {
public:
    // One Planner serves both books. Its sets of points and chainages planned so far span the
    // ground pass and the formation pass.
    Planner(UpdateMode mode, int kmDigits, SectionLookup& sections) : mode_(mode), km_(kmDigits), sections_(sections) {}

    // False when the plan failed.
    bool pass(ui::GridModel& g, Book book) {
        // Lines are walked from row 1, and the pass stops at the first line that fails.
        for (int r = 1; r < g.rows(); ++r)
            if (!line(g, book, r)) return false;
        return true;
    }

    TransferPlan plan;

private:
    bool line(ui::GridModel& g, Book book, int r) {
        const QString typed = vb::Trim(g.text(r, col::Chn));
        // Empty and "CP" lines are skipped and their marks left as they are.
        if (typed.isEmpty() || upper(typed) == QLatin1String("CP")) return true;
        if (book == Book::Ground && upper(typed).startsWith(QLatin1String("TBM"))) return true;
        if (book == Book::Formation && upper(vb::Trim(g.text(r, col::Remark))) == QLatin1String("TBM")) return true;
        // A bench-mark or change-point line (no offset, no intermediate sight)
        // holds no reading, whatever its chainage cell says.
        const bool noOffset = isBlank(g, r, col::Left) && isBlank(g, r, col::Center) && isBlank(g, r, col::Right);
        // Marks from an earlier transfer on these cells are cleared.
        if (noOffset && isBlank(g, r, col::IS)) {
            for (int c : {col::Chn, col::Left, col::Center, col::Right}) mark(g, r, c, false);
            return true;
        }

        const std::optional<QString> key = bookChainage(typed, km_);
        mark(g, r, col::Chn, !key);
        if (!key) {
            ++plan.badChainages;
            return true;
        }
        const QString chn = *key;
        // A chainage typed as metres is written back into the book in its normal form.
        if (!typed.contains(u'-') && !typed.contains(u'/')) g.setText(r, col::Chn, chn);

        const std::optional<Reading> reading = readingOf(g, r);
        for (int c : {col::Left, col::Center, col::Right}) mark(g, r, c, !reading);
        if (!reading) {
            ++plan.badOffsets;
            return true;
        }
        if (sections_.isLocked(chn)) {
            mark(g, r, col::Chn, true);
            ++plan.lockedLines;
            return true;
        }
        const bool centre = reading->side == u'C';
        // Points planned earlier in this transfer count as existing too.
        const bool exists = hasPoint(book, chn, reading->side, reading->oft);
        if (book == Book::Ground) {
            mark(g, r, col::Chn, exists);
            if (exists) ++plan.storedPoints;
            // In New mode an already stored ground point is left as it is. In All mode it is
            // written again.
            if (exists && mode_ == UpdateMode::New) return true;
        }
        const QString levelText = g.text(r, col::RL);
        if (isBlank(levelText)) {
            mark(g, r, col::RL, true);
            ++plan.blankLevels;
            return true;
        }
        mark(g, r, col::RL, false);
        // The level is the cell's leading number ("100.300m" is 100.3). Where
        // the cell's text itself becomes a level (a centre reading's formation
        // level and its chainage row), the text must be wholly a number.
        const bool levelAsText = centre && (book == Book::Ground || !exists);
        const QString where = QStringLiteral("Chainage ") + g.text(r, col::Chn) + QStringLiteral(", R.Level.");
        const core::LeadingNumber lead = core::leadingNumber(levelText);
        QString refusal;
        // Checks run in order: decimal comma, then no number, then out of range. Example:
        // "100.300m" passes for a side reading but is refused for a ground centre reading.
        if (lead.decimalComma())
            refusal = core::decimalCommaMessage(where, levelText);
        else if (!lead.number() || (levelAsText && !core::numberText(levelText)))
            refusal = QStringLiteral("Chainage ") + g.text(r, col::Chn) + QStringLiteral(" have some Typing mistake CHECK IT!!!");
        else if (!core::inRange(*lead.value, core::kLevel))
            refusal = core::outOfRangeMessage(where, levelText, core::kLevel);
        // The failure ends the whole plan. planTransfer then skips the formation book if the
        // ground book failed.
        if (!refusal.isEmpty()) {
            plan.failure = TransferFailure{book, r, col::RL, refusal};
            return false;
        }
        const double level = *lead.value;

        SectionWrite p;
        p.book = book;
        p.row = r;
        p.chn = chn;
        p.Side = reading->side;
        p.oft = reading->oft;
        p.add = !exists;
        const QString remark = g.text(r, col::Remark);
        // A ground reading sets the ground level. A centre reading also sets its formation level
        // and adds a chainage-row write, whose formation level is set only when that row is new.
        if (book == Book::Ground) {
            p.Grl = level;
            if (centre) p.FRL = level;
            p.Rmk = QStringLiteral("GG");
            if (!isBlank(remark)) p.Remk = remark;
            if (centre) {
                SectionWrite c = chainageWrite(book, r, chn);
                if (c.add) c.FRL = level;
                c.Grl = level;
                if (!isBlank(remark)) c.RemRem = remark;
                plan.writes.push_back(c);
            }
        } else {
            p.FRL = level;
            if (!exists) {
                p.Rmk = QStringLiteral("GG");
                if (centre) {
                    SectionWrite c = chainageWrite(book, r, chn);
                    c.FRL = level;
                    plan.writes.push_back(c);
                }
            }
        }
        plan.writes.push_back(p);
        // Keys use the upper-cased chainage, so later lines match it regardless of case. Offsets
        // must be exactly equal.
        if (p.add) added_.insert(Key{upper(chn), p.Side, p.oft});
        return true;
    }

    // A point the line would write over: any row for the formation book; for
    // the ground book a reading, as its surveyed level makes a computed row
    // there a reading.
    bool hasPoint(Book book, const QString& chn, QChar side, float oft) {
        if (added_.count(Key{upper(chn), side, oft}) > 0) return true;
        const store::Held held = sections_.pointAt(chn, side, oft);
        // A computed row counts as a point only for the formation book. The ground book's surveyed
        // level overrides it.
        return held == store::Held::Reading || (held == store::Held::Computed && book == Book::Formation);
    }

    SectionWrite chainageWrite(Book book, int r, const QString& chn) {
        SectionWrite c;
        c.table = SectionWrite::Table::LSect;
        c.book = book;
        c.row = r;
        c.chn = chn;
        // A chainage row is added once per transfer, whichever book asks first.
        c.add = addedChainages_.count(upper(chn)) == 0 && !sections_.hasChainage(chn);
        if (c.add) addedChainages_.insert(upper(chn));
        return c;
    }

    UpdateMode mode_;
    int km_;
    SectionLookup& sections_;
    std::set<Key> added_;
    std::set<QString> addedChainages_;
};

QString failureMessage(const vb::Error& e, const QString& chainage) {
    switch (e.number()) {
    case vb::err::DuplicateKey:
        return QStringLiteral("Chainage ") + chainage + QStringLiteral(" have some data entry Mistake CHECK IT!!!");
    case vb::err::NullKey:
        return QStringLiteral("Chainage ") + chainage + QStringLiteral(" have some data Missing CHECK IT!!!");
    case vb::err::DataTypeConversion:
        return QStringLiteral("Chainage ") + chainage + QStringLiteral(" have some Typing mistake CHECK IT!!!");
    default: return e.description();
    }
}

// The fields of a template row a chainage row the transfer adds takes (the
// levels are the book's).
store::Row freshSection(const store::Row& newSection) {
    // If the template is not a chainage row, the fresh row stays empty. The chainage and both
    // levels are always left to the write.
    store::Row fresh(fld::LSect::def);
    if (newSection.table() == &fld::LSect::def)
        for (const fld::Field& f : fld::LSect::def)
            if (newSection.isAssigned(f) && f != fld::LSect::chn && f != fld::LSect::Grl && f != fld::LSect::FRL)
                fresh.set(f, newSection.stored(f));
    return fresh;
}

// One planned write, through the store's puts. The plan holds no line of a
// locked section; a put would leave one as it is all the same.
void store(db::Database& d, const SectionWrite& w, const store::Row& fresh) {
    // Only the fields a write carries are set. An empty remark sets no Rmk.
    if (w.table == SectionWrite::Table::CSect) {
        store::Row v(fld::CSect::def);
        if (w.Grl) v.set(fld::CSect::Grl, *w.Grl);
        if (w.FRL) v.set(fld::CSect::FRL, *w.FRL);
        if (!w.Rmk.isEmpty()) v.set(fld::CSect::Rmk, w.Rmk);
        if (w.Remk) v.set(fld::CSect::Remk, *w.Remk);
        store::putReading(d, w.chn, QString(w.Side), w.oft, v);
    } else {
        store::Row v(fld::LSect::def);
        if (w.Grl) v.set(fld::LSect::Grl, *w.Grl);
        if (w.FRL) v.set(fld::LSect::FRL, *w.FRL);
        if (w.RemRem) v.set(fld::LSect::RemRem, *w.RemRem);
        store::putSection(d, w.chn, v, fresh);
    }
}

} // namespace

store::Held StoredSections::pointAt(const QString& chn, QChar side, float oft) {
    return store::heldAt(d_, chn, QString(side), oft);
}

bool StoredSections::hasChainage(const QString& chn) { return store::hasSection(d_, chn); }

bool StoredSections::isLocked(const QString& chn) {
    // The lock of the last chainage asked about is cached, so consecutive lines of one chainage
    // query the store once. The null check catches the first call.
    if (lockChecked_.isNull() || lockChecked_ != chn) {
        locked_ = store::isLocked(d_, chn);
        lockChecked_ = chn;
    }
    return locked_;
}

std::optional<QString> bookChainage(const QString& text, int kmDigits) {
    // "/" is read as "-". A dashed text goes to normalChainage. A plain number of metres within
    // the chainage range goes through FtoS; anything else is no chainage.
    QString t = vb::Trim(text);
    t.replace(u'/', u'-');
    if (t.contains(u'-')) return core::normalChainage(t, kmDigits);
    const std::optional<double> metres = core::numberText(t);
    if (!metres || !core::inRange(*metres, core::kChainage)) return std::nullopt;
    return G2().FtoS(*metres, kmDigits);
}

TransferPlan planTransfer(ui::GridModel& ground, ui::GridModel& formation, UpdateMode mode, int kmDigits,
                          SectionLookup& sections) {
    Planner p(mode, kmDigits, sections);
    {
        // The ground grid is shown again before the formation grid is hidden.
        ui::HiddenGrid hidden(ground);
        if (!p.pass(ground, Book::Ground)) return std::move(p.plan);
    }
    ui::HiddenGrid hidden(formation);
    p.pass(formation, Book::Formation);
    return std::move(p.plan);
}

TransferOutcome applyTransfer(db::Database& d, const TransferPlan& plan, ui::GridModel& ground,
                              ui::GridModel& formation, const store::Row& newSection, UpdateMode mode) {
    TransferOutcome out;
    auto grid = [&](Book b) -> ui::GridModel& { return b == Book::Ground ? ground : formation; };
    // A planned failure marks its cell and writes nothing.
    if (plan.failure) {
        ui::GridModel& g = grid(plan.failure->book);
        mark(g, plan.failure->row, plan.failure->col, true);
        out.message = plan.failure->message;
        out.failedBook = plan.failure->book;
        return out;
    }
    // `current` stays null when the error comes before the first put. The message then names no
    // line.
    const SectionWrite* current = nullptr;
    try {
        const store::Row fresh = freshSection(newSection);
        db::Transaction t(d);
        for (const SectionWrite& w : plan.writes) {
            current = &w;
            store(d, w, fresh);
        }
        // Commit is reached only after every put has returned. A throw leaves through the catch
        // without it.
        t.Commit();
    } catch (const vb::Error& e) {
        if (!current) {
            out.message = e.description();
            return out;
        }
        ui::GridModel& g = grid(current->book);
        // The chainage cell of the line whose put failed is marked.
        mark(g, current->row, col::Chn, true);
        out.message = failureMessage(e, g.text(current->row, col::Chn));
        out.failedBook = current->book;
        return out;
    }
    out.done = true;
    out.message = transferMessage(plan, mode);
    return out;
}

QString transferMessage(const TransferPlan& plan, UpdateMode mode) {
    QString m = QStringLiteral("Data update successfully...");
    // Lines whose point was stored already are counted apart, because All mode writes them.
    const int leftOut = plan.badChainages + plan.badOffsets + plan.blankLevels + plan.lockedLines;
    if (leftOut > 0) {
        m += QStringLiteral("\n\n%1 line(s) left out, their cells marked orange:").arg(leftOut);
        if (plan.badChainages > 0)
            m += QStringLiteral("\n- %1 with a Chainage that is not a chainage (a chainage is written like 02-540 or 540)")
                     .arg(plan.badChainages);
        if (plan.badOffsets > 0)
            m += QStringLiteral("\n- %1 without exactly one offset (Left, Center or Right) that is a number")
                     .arg(plan.badOffsets);
        if (plan.blankLevels > 0) m += QStringLiteral("\n- %1 without an R.Level.").arg(plan.blankLevels);
        if (plan.lockedLines > 0)
            m += QStringLiteral("\n- %1 of a locked section").arg(plan.lockedLines);
    }
    if (plan.storedPoints > 0)
        m += QStringLiteral("\n\nAn orange Chainage cell of a reading: its point was stored already (%1 line(s)); ")
                 .arg(plan.storedPoints) +
             (mode == UpdateMode::New ? QStringLiteral("New Update left it as it was.")
                                      : QStringLiteral("All Update wrote it again."));
    return m;
}

TransferOutcome runTransfer(db::Database& d, ui::GridModel& ground, ui::GridModel& formation, UpdateMode mode,
                            int kmDigits, const store::Row& newSection) {
    TransferPlan plan;
    try {
        // Lookups made during planning can throw. Their description is returned and nothing is
        // written.
        StoredSections sections(d);
        plan = planTransfer(ground, formation, mode, kmDigits, sections);
    } catch (const vb::Error& e) {
        return TransferOutcome{false, e.description(), std::nullopt};
    }
    return applyTransfer(d, plan, ground, formation, newSection, mode);
}

QList<int> chainageListMatches(const QStringList& list, const QString& chainage) {
    QList<int> out;
    // Entries must match exactly, case included. The result is empty when none do.
    for (int k = 0; k < list.size(); ++k)
        if (list[k] == chainage) out << k;
    return out;
}

} // namespace levelbook
