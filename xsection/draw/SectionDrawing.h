#pragma once
// The Draw command's drawing: the section in the editor drawn into the project
// drawing on a layer of its own, in one run of stages sharing one reading
// table, sheet factor and text point:
//   set-up, the chainage layer, the title, the ground and formation lines with
//   the data table of offsets and levels;
//   the datum text, the level scale, the area texts and the scale text;
//   the pavement layers with their area column and the shoulder text;
//   the profile correction area over the existing carriageway.
//
// Sheet geometry, in drawing units: X = offset × 100 / scale + centre X (left
// offsets negative), Y = (level − datum) × 100 / scale; the data table lies at
// fixed Y below 0 and the title at (−2.29, 7).
//
// A step that fails is passed over and the run goes on with the next one; the
// first failure's description comes back in the outcome for the caller to
// report once. Nothing of the snapshot is changed.
#include "xsection/draw/DrawInput.h"

#include <QString>

namespace cad {
class Document;
}

namespace draw {

struct DrawOutcome {
    QString layer;        // the layer the section went on
    long maxRL = 1;       // highest level of the section as a whole number, at least 1
    int areaDgt = 2;      // decimals of the side and total areas, 1 to 3
    int entities = 0;     // entities added to the drawing
    QString failure;      // description of the first step that failed; "" when none did
};

// The scale a run draws at: the scale box's number, 100 when it reads 0.
double drawingScale(const QString& cboScale);
// The datum box reads 0: the run asks before drawing (outside a batch run).
bool datumIsZero(const SectionSnapshot& s);

// Draws the section. Outside a batch run the section goes on a new layer named
// after the chainage ("X" appended until no layer has the name, case
// ignored), and every other layer but "0" and "Notplot" is switched off; in a
// batch run it goes on the chainage's own layer and the layer current before
// it is switched off. The chainage text itself is never changed.
DrawOutcome drawSection(const SectionSnapshot& s, cad::Document& doc);

// The colour of a colour box: its number when it is 1 to 255, else by layer.
int colourNumber(const QString& text);

} // namespace draw
