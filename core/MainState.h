#pragma once
// What the other windows read of the main window: the open project's folder,
// the name of work, the kilometre digits of chainage texts, the level rounding
// step, the chainage list, the drawing scale and the drawing and display
// settings of its settings frame. The main window provides it and registers
// itself with setMainState(); other windows ask mainState() instead of reaching
// into its widgets, so they can be tested with a main window that has no
// screen, or with SimpleMainState below.
#include "platform/vb/Vb.h"

#include <QString>
#include <QStringList>
#include <array>

// The settings frame fraSet as the settings files keep it: setup.ini of the
// program folder and tSet.ini of the project folder. The main window loads them
// when it loads and writes them back when it unloads; the settings frame's
// controls show these values and write their changes back into them.
struct MainSettings {
    std::array<QString, 7> txtCol{"ByLayer", "ByLayer", "ByLayer", "ByLayer",
                                  "ByLayer", "ByLayer", "ByLayer"};   // "c00-" .. "c06-"
    int optArea = 0;            // "Area" + index (setup.ini), "00002-" + index (tSet.ini)
    bool chkGLD = false;        // "GRLD" present
    bool chkFLD = true;         // "FRLD" present
    QString cboCIncr = "25";    // "Incr"
    bool chkNilQty = true;      // "NilQ" + 0 or 1
    bool chkSameGrl = true;     // "SmeG" + 0 or 1
    QString cboDigit = "2";     // decimals of the area texts on drawings
    QString txtTmpl = "12";     // "00003-" (tSet.ini)
    // "00004-" (tSet.ini): the kilometre digits chosen in cboKmDgt. A project
    // with stored chainages takes the digits of its chainages instead
    // (core::projectKmDigits), so this decides only for a project without.
    QString kmDigits = "2";
    bool hasGutterSlope = false;
    QString gutterSlope;        // "GSlp": the left inner gutter slope a new window starts with
    // Lines "00001-" to "00020-" of tSet.ini as read (text after the tag);
    // the lines of the values above are rewritten from them.
    std::array<QString, 20> projectLines{};
};

class MainState {
public:
    virtual ~MainState() = default;

    // lblPath: the open project's folder, ending with the separator.
    virtual QString projectFolder() const = 0;
    // txPName: the name of work (first row of Dddd).
    virtual QString nameOfWork() const = 0;
    // Sets the name of work; with store it is also written into the first
    // Dddd row (as when the box loses the focus).
    virtual void setNameOfWork(const QString& text, bool store) = 0;
    // cboKmDgt: "2", "3" or "4".
    virtual QString kmDigitText() const = 0;
    virtual void setKmDigitText(const QString& text) = 0;
    // The whole part of cboKmDgt's text.
    int kmDigits() const { return int(vb::Int(vb::Val(kmDigitText()))); }
    // cboRound: the level rounding step ("0.005" by default) and its value.
    virtual QString roundText() const = 0;
    float roundStep() const { return float(vb::Val(roundText())); }
    // lstChn: every chainage of the list in list order, and the selected ones.
    virtual QStringList chainages() const = 0;
    virtual QStringList selectedChainages() const = 0;
    // cboScale: the denominator N of the drawing scale 1 : N ("100").
    virtual QString drawingScaleText() const = 0;
    virtual void setDrawingScaleText(const QString& text) = 0;
    double drawingScale() const { return vb::Val(drawingScaleText()); }
    // lblQ(0..2): "Fill=", "Cut=" and the hidden "Gut=" labels.
    virtual QString quantityCaption(int index) const = 0;
    virtual void setQuantityCaption(int index, const QString& caption) = 0;
    // The settings frame's values.
    virtual MainSettings& settings() = 0;
    // txtTmpl: X coordinate of the section's centre reading on the sheet.
    double sheetCentreX() { return vb::Val(settings().txtTmpl); }
    // A section is being edited (edit mode): the main window refuses to close.
    // The section editor sets it when it enters and leaves edit mode.
    virtual bool sectionBeingEdited() const = 0;
    virtual void setSectionBeingEdited(bool on) = 0;
};

namespace mainstate_detail {
inline MainState*& slot() {
    static MainState* current = nullptr;
    return current;
}
} // namespace mainstate_detail

// The main window's state; nullptr while no main window is loaded.
inline MainState* mainState() { return mainstate_detail::slot(); }
inline void setMainState(MainState* state) { mainstate_detail::slot() = state; }

// A main-window state without a window, for tests of other windows.
class SimpleMainState : public MainState {
public:
    QString folder;
    QString name;
    QString kmDigit = "2";
    QString round = "0.005";
    QStringList chainageList;
    QStringList selected;
    QString scale = "100";
    std::array<QString, 3> quantities{"Fill=", "Cut=", "Gut="};
    MainSettings values;
    bool editing = false;
    int storedNames = 0;   // how often setNameOfWork stored the name

    QString projectFolder() const override { return folder; }
    QString nameOfWork() const override { return name; }
    void setNameOfWork(const QString& text, bool store) override {
        name = text;
        if (store) ++storedNames;
    }
    QString kmDigitText() const override { return kmDigit; }
    void setKmDigitText(const QString& text) override { kmDigit = text; }
    QString roundText() const override { return round; }
    QStringList chainages() const override { return chainageList; }
    QStringList selectedChainages() const override { return selected; }
    QString drawingScaleText() const override { return scale; }
    void setDrawingScaleText(const QString& text) override { scale = text; }
    QString quantityCaption(int index) const override {
        return index >= 0 && index < 3 ? quantities[size_t(index)] : QString();
    }
    void setQuantityCaption(int index, const QString& caption) override {
        if (index >= 0 && index < 3) quantities[size_t(index)] = caption;
    }
    MainSettings& settings() override { return values; }
    bool sectionBeingEdited() const override { return editing; }
    void setSectionBeingEdited(bool on) override { editing = on; }
};

// Installs a state for the life of the object (tests).
class ScopedMainState {
public:
    explicit ScopedMainState(MainState& state) : previous_(mainState()) { setMainState(&state); }
    ~ScopedMainState() { setMainState(previous_); }
    ScopedMainState(const ScopedMainState&) = delete;
    ScopedMainState& operator=(const ScopedMainState&) = delete;

private:
    MainState* previous_;
};
