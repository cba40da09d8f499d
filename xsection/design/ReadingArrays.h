#pragma once
// Readings held outside the grid, and two grid passes that the editor carries
// without any command using them: the grid written from the readings with
// strip areas, totals and a level datum (shw); the grid's readings put into side
// and offset order (ArngTbl); and the closing pass over the fill and cut
// columns (CalClose). The readings are sized to the section.
#include <QChar>
#include <vector>

namespace ui { class GridModel; }

namespace design {

struct AreaLabels;
class TemplatePanel;

struct Reading {
    QChar side;          // 'L', 'R' (other letters count for neither side's totals)
    float oft = 0;       // offset from the centre line, m
    float grl = 0;       // ground level
    float frl = 0;       // formation level; 0 means none
    bool calc = false;   // put in by the check
    float fill = 0;      // filling height (written by shw)
    float cut = 0;       // cutting depth (written by shw)
};

struct ReadingArrays {
    std::vector<Reading> readings;   // reading k of the grid row k is readings[k - 1]
    float FillL = 0, FillR = 0, CutL = 0, CutR = 0;
    int MinRL = 32000, MaxRL = 0;    // whole-metre level figures
};

// Lays the grid out afresh (header and one row per reading) and writes the
// readings, their heights and strip areas, the six fill and cut labels and the
// datum box (MinRL, one lower when the levels span less than 7 m).
void shw(ui::GridModel& g, ReadingArrays& rd, AreaLabels& labels, TemplatePanel& tpl);
// Rows 2 on rewritten in order of side (right readings after the others) and
// offset; columns 0 to 3 only.
void ArngTbl(ui::GridModel& g);
// Reads the side, filling and cutting of every row; changes no cell and leaves
// the current cell on the last one read.
void CalClose(ui::GridModel& g);

} // namespace design
