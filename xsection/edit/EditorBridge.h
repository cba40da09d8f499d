#pragma once
// The section editor as the keyboard commands, the area correction and the
// batch run see it: their host interfaces implemented over SectionEditor.
#include "xsection/edit/AreaCorrection.h"
#include "xsection/edit/BatchRun.h"
#include "xsection/edit/GridKeyHost.h"

#include <functional>

namespace edit {

class SectionEditor;

class EditorBridge : public GridKeyHost, public AreaCorrectionHost, public BatchEditor {
public:
    explicit EditorBridge(SectionEditor& editor) : ed_(editor) {}

    // Windows of other parts of the program, set when they exist: the help
    // window (page), the level book (chainage), the section preview and the
    // drawing of the section. Without them the keys do nothing.
    std::function<void(int page)> openHelp;
    std::function<void(const QString& chainage)> openLevelBook;
    std::function<void()> openPreview;
    std::function<void()> drawSection;
    // Called at the end of every batch run, once the editor is back to normal
    // (the drawing saves what the run drew).
    std::function<void()> batchEnded;

    // The area labels on screen follow the editor's values.
    void showLabels();

    // While a drawing run draws (the Draw procedure reads it).
    bool BatchDraw = false;

    // ---- GridKeyHost / AreaCorrectionHost ------------------------------------------------
    bool inEdit() const override;
    void setCorrected() override;
    QChar curSide() const override;
    void setCurSide(QChar side) override;
    bool edtOld() const override;
    float rndStep() const override;
    bool isLocked() const override;
    bool alignBySide() const override;
    bool fixedIncrement() const override;
    QString offsetIncrement() const override;
    void edit() override;
    void check() override;
    void save() override;
    void newSection() override;
    void addRow() override;
    void deleteRow() override;
    void cal() override;
    void clear() override;
    void calcAreas() override;
    void draw() override;
    void preview() override;
    int listCount() const override;
    int listCurrent() const override;
    void setListCurrent(int index) override;
    void openCurrent() override;
    void focusList() override;
    void showHelp(int page) override;
    void showLevelBook(const QString& chainage) override;
    QString chainageText() const override;
    void focusGrid() override;
    void queueDownKey() override;
    void checkSection() override;

    // ---- BatchEditor ------------------------------------------------------------------------
    bool busy() const override;
    QStringList chainages() const override;
    Load load(const QString& chainage) override;
    bool runCheck() override;
    bool runCal() override;
    void keepStoredCheckFlag() override;
    bool saveSection() override;
    bool findDatum() override;
    void recomputeQuantities() override;
    void beginBatch(bool drawing, std::function<void(const QString&)> addNote) override;
    void endBatch() override;
    bool batchErr() const override;
    void setBatchErr(bool on) override;

private:
    SectionEditor& ed_;
};

} // namespace edit
