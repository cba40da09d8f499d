#pragma once
// The pavement-layer record of the section editor (frame "Layers(Top to
// Bottom)"): fifteen layer rows, the shoulder slope, and the rules that keep
// each layer's area and the shoulder and full-length areas in step with the
// layers' dimensions. Rows 0 to 9 are the section's layers (8 and 9 the two
// full-length ones); rows 10 to 14 are side-widening rows, and the area cell of
// row 10 carries the shoulder total.
#include <QString>
#include <functional>

namespace design {

class TemplatePanel;
struct DesignEnv;

struct LayerRow {
    bool chkLayer = false;   // the layer is present
    QString txtLay;          // name
    QString txtLyrH;         // thickness, m
    QString txtLyrWL;        // width left of the centre line, m
    QString txtLyrWR;        // width right of the centre line, m
    QString lblArea;         // area, m²
    QString txtLColor = QStringLiteral("256");
    bool visible = false;    // the row's controls are shown while it is ticked
};

class LayerPanel {
public:
    static constexpr int RowCount = 15;
    static constexpr int ShoulderRow = 10;   // lblArea(10): the shoulder total

    // The formation widths come from the template panel, the error location
    // from the environment.
    LayerPanel(const TemplatePanel& tpl, const DesignEnv& env);

    LayerRow rows[RowCount];
    QString cboShldSlp = QStringLiteral("2.0");
    bool chkArea = true;     // "With Area Detail" (drawing)
    // The shoulder slope last worked out (horizontal per unit of height).
    float SldSlp = 0;

    // Called after every change made through the methods below (control name,
    // row index or -1).
    std::function<void(const char* control, int index)> changed;

    // --- events of the rows (setting from code runs them as a user's edit would) --
    void setLayerChecked(int i, bool on);        // chkLayer click when the value changes
    void setLyrH(int i, const QString& text);    // txtLyrH change
    void setLyrWL(int i, const QString& text);   // txtLyrWL change: the right width follows
    void setLyrWR(int i, const QString& text);   // txtLyrWR change
    void setShoulderSlope(const QString& text);  // cboShldSlp click
    void shoulderSlopeLostFocus() { ShlderArea(); }
    // "Clear All": unticks rows 0 to 9, each ticked one running its click.
    void cmdClearClick();

    // Shoulder total (lblArea(10)) and the full-length layer areas (rows 8, 9).
    void ShlderArea();

    // While a hold lasts, the shoulder and full-length areas that each change
    // asks for are worked out once, when end() is called, from the boxes as
    // they then stand; requests() counts the changes that asked. A hold left
    // without end() (an exception) works nothing out.
    class AreaHold {
    public:
        explicit AreaHold(LayerPanel& panel);
        ~AreaHold();
        AreaHold(const AreaHold&) = delete;
        AreaHold& operator=(const AreaHold&) = delete;
        int requests() const { return panel_.heldRequests_; }
        void end();

    private:
        LayerPanel& panel_;
        bool ended_ = false;
    };

private:
    void chkLayerClick(int i);
    void layerArea(int i);
    void report(const char* tag, const QString& description) const;
    void notify(const char* control, int index = -1) {
        if (changed) changed(control, index);
    }

    const TemplatePanel& tpl_;
    const DesignEnv& env_;
    bool holding_ = false;
    int heldRequests_ = 0;
};

} // namespace design
