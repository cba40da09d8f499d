#pragma once
// "LSection Preview": the L-section table laid out as a sheet on screen
// (level scale, title, graph, band captions and rulings, ground and formation
// profile), panned by dragging with the left or middle button, by the pan
// button, or with the scroll bars.
#include "lsection/LSectPreview.h"

#include <QDialog>

class QPushButton;
class QScrollBar;

namespace lsection {

class LSectPreviewView;

class frmPrvLSect : public QDialog {
    Q_OBJECT
public:
    explicit frmPrvLSect(QWidget* parent = nullptr);

    QPushButton* cmdPa = nullptr;     // pan
    LSectPreviewView* pic = nullptr;  // the sheet
    QScrollBar* hsc1 = nullptr;
    QScrollBar* vsc1 = nullptr;

    // Shows the sheet laid out from the L-section table (buildPreview).
    void Prv(PreviewSheet sheet);
    void cmdPa_Click();
    void hsc1_Change();
    void vsc1_Change();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void fitScrollBars();
};

} // namespace lsection
