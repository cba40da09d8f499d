#pragma once
// The pavement layer editor frmLayerQry ("Layer Quary") as data: the sixteen
// layer rows with their boxes as texts, the rules that keep a row's area in
// step with its sizes, showing a chainage's stored layers, and the chainage
// list of list mode.
//
// Chainage mode edits the layers of the main window's chainage (lblChn holds
// it); list mode (lblChn "All") writes the one set of rows shown to every
// chainage of a list built from a From and a To chainage.
#include "layers/LayerRecord.h"
#include "layers/LayerWindows.h"

#include <QString>
#include <QStringList>
#include <array>

namespace layers {

// The boxes of one slot.
struct LayerEditorRow {
    bool chkLayer = false;
    QString txtLay;          // name
    QString txtLyrH;         // thickness, m
    QString txtLyrWL;        // width left of the centre line, m
    QString txtLyrWR;        // width right of the centre line, m
    QString lblArea;         // area, m²
    QString txtLColor = QStringLiteral("256");
    bool visible = false;    // the row's boxes are shown
    bool widthsVisible = false;   // the width boxes too (never for 8, 9, 15)
};

class LayerEditor {
public:
    // The design state: every slot unticked and hidden, the default names,
    // thicknesses and colours, widths and areas empty.
    LayerEditor();

    std::array<LayerEditorRow, kSlots> rows;

    // A tick shows the row's boxes (not the widths of 8, 9, 15), an untick
    // hides them; nothing is cleared.
    void setLayerChecked(int k, bool on);
    // Thickness change: slots 8 and 9 show the area 0.00, every other slot
    // (left + right width) × thickness.
    void setLyrH(int k, const QString& text);
    // Left width change: the right width takes the same text, then the area.
    void setLyrWL(int k, const QString& text);
    void setLyrWR(int k, const QString& text);
    // "Clear All": unticks every slot.
    void clearAll();

    // ShowRec: fills the rows from a stored row. Without one nothing changes.
    // A ticked slot is ticked and takes the stored values (a Null number shows
    // 0, a Null text nothing); an unticked slot is unticked and keeps what its
    // boxes held. Returns the slot whose name box ends with the focus (the
    // last one this call ticked), or -1.
    int showRecord(const store::NLayRow* stored);

private:
    void area(int k);
};

// Lst2: the chainages list mode writes, from the LSect chainage texts in index
// order. Texts equal once their trailing "X"s are dropped form a run, and a run
// gives one entry, its last text. Unless `all`, the list starts with the run of
// the first text not below From and ends with the first run followed by a text
// above To. When there is no text to start from (no chainage, or From above
// all of them) the list keeps `current`.
QStringList layerChainageList(const QStringList& lsectChns, const QString& from, const QString& to, bool all,
                              const QStringList& current);

} // namespace layers
