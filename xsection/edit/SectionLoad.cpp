// Loading a chainage into the editor: the section read from the store, its
// row into the chainage box, the area labels and the template panel; the
// readings into the grid, with the level range and the datum; the layer row
// into the layer record (SectionRecord.h does the mapping). The panels are put
// back to their defaults first, so nothing of the section shown before stays
// behind where the stored row is silent.
#include "xsection/edit/SectionEditor.h"

#include "core/ChainageText.h"
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/RowAccess.h"
#include "core/SectionStore.h"
#include "platform/db/DbError.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "xsection/edit/SectionRecord.h"
#include "xsection/edit/StoredChanges.h"

namespace edit {

void SectionEditor::resetPanels() {
    const MainSettings& s = main_.settings();
    resetTemplate(tpl, s.hasGutterSlope ? &s.gutterSlope : nullptr);
    if (tpl.chkWC) {
        tpl.chkWC = false;
        chkWC_Click();
    }
    resetLayers(layers);
}

bool SectionEditor::DoubleClick() {
    grid.setVisible(true);
    if (list.current() < 0) return false;
    if (EdtMode) return false;
    if (!correctionsMayGo()) {
        // The list shows again the section the editor holds, so that what
        // it names (Del, Ren) is the section on screen.
        list.setCurrent(loadedChn_.isEmpty() ? -1 : list.indexOf(loadedChn_));
        return false;
    }
    env.unSaved = false;
    QString text = list.currentText();
    if (text.endsWith(u'*')) text.chop(1);
    const ui::WaitCursor wait;
    bool loaded = false;
    try {
        // The shared recordset keeps the row of the section shown.
        if (!store::seekSection(MdlRoad::RsLSect, text)) {
            ui::MsgBox(QStringLiteral("Not Found"));
            list.removeAt(list.current());
        } else {
            loadSection(text);
            loaded = true;
        }
    } catch (const vb::Error& e) {
        grid.setVisible(true);
        showError("OrvaneMain-DoubleClick-", e.description());
    }
    return loaded;
}

int SectionEditor::shownEntry() const {
    if (loadedChn_.isEmpty()) return -1;
    const int at = list.indexOf(loadedChn_);
    if (at >= 0) return at;
    for (int digits = 1; digits <= 4; ++digits) {
        const QString other = core::withKmDigits(loadedChn_, digits);
        if (const int i = list.indexOf(other); other != loadedChn_ && i >= 0) return i;
    }
    return -1;
}

void SectionEditor::sectionsChanged() {
    const QString chosen = list.currentText();
    fillList();
    if (EdtMode || env.unSaved) {
        // The user's work stays as it is; nobody asked for another section.
        // What the window stored in it meanwhile joins it where not corrected.
        list.setCurrent(list.indexOf(loadedChn_));
        takeStoredChanges();
        return;
    }
    if (loadedChn_.isEmpty()) {
        // Nothing shown: the entry chosen stays chosen while it is there.
        list.setCurrent(list.indexOf(chosen));
        return;
    }
    // The section shown, as now stored; the last entry when it is gone.
    const int shown = shownEntry();
    if (shown >= 0) list.setCurrent(shown);
    DoubleClick();
}

void SectionEditor::takeStoredChanges() {
    if (loadedChn_.isEmpty() || !asRead_) return;
    try {
        std::optional<store::Section> now = store::readSection(MdlRoad::DbRoad, loadedChn_);
        if (!now) return;   // gone: a save stores it anew
        edit::takeStoredChanges(grid, *asRead_, *now);
        std::vector<KeptValue> kept;
        if (const std::optional<QString> rem = boxCuttingText())
            kept = replacedChanges(*asRead_, *now, rowOnScreen(*rem), gridReadings(grid).rows);
        asRead_ = std::move(now);
        if (!kept.empty()) ui::MsgBox(keptMessage(loadedChn_, kept));
    } catch (const vb::Error& e) {
        showError("OrvaneMain-DoubleClick-", e.description());
    }
}

void SectionEditor::loadSection(const QString& chainage) {
    db::Database& db = MdlRoad::DbRoad;
    std::optional<store::Section> section = store::readSection(db, chainage);
    if (!section) db::raise(db::err::NoCurrentRecord);
    const store::Row& row = section->row;
    // From here on the editor shows this chainage, also when the load stops
    // part-way: a save of it keeps its stored text.
    loadedChn_ = row.text(fld::LSect::chn);
    resetPanels();
    const bool wc = tpl.chkWC;
    showTemplate(tpl, row);
    showAreas(labels, row);
    if (tpl.chkWC != wc) chkWC_Click();
    refreshLabels();

    // Readings; a section without its centre reading gets one from its row.
    const QString& chn = loadedChn_;
    if (!store::startsAtCentre(section->readings)) {
        store::addCentreReading(db, chn, row.number(fld::LSect::Grl), row.number(fld::LSect::FRL));
        section->readings = store::readReadings(db, chn);
    }
    asRead_ = *section;
    Initl();
    const LevelRange range = showReadings(grid, section->readings, opts.chkAlignment);

    // Site remark, datum, lock.
    lblTip = row.text(fld::LSect::RemRem);
    MinRL = range.minRL;
    MaxRL = range.maxRL;
    MdlRoad::MinRL = MinRL;
    MdlRoad::MaxRL = MaxRL;
    tpl.setTxtDtm(QString());
    design.FndDtm();
    locked = row.flag(fld::LSect::Lok);
    grid.setGridForeColour(locked ? vb::vbRed : vb::vbBlack);
    refreshLock();

    layerRow = showLayers(layers, section->layers);
}

} // namespace edit
