// The formation raise has no button of its own: the tool tip of "Correct",
// the button that takes its Ctrl+Enter, tells of it.
#include "LayersTestSupport.h"

#include "layers/frmLaying.h"

#include <QPushButton>

namespace layerstest {
namespace {

class HiddenCommandTips : public LayersProject {};

TEST_F(HiddenCommandTips, CorrectTellsOfTheFormationRaise) {
    addSection("00-000", 100, 100.5);
    layers::frmLaying w(db(), main);
    EXPECT_TRUE(w.cmdCorrect->toolTip().contains("Ctrl+Enter: raise the formation")) << w.cmdCorrect->toolTip().toStdString();
}

} // namespace
} // namespace layerstest
