/*
 * Builds a group box that holds a grid of labels: the captions across row 0, the row names Left,
 * Right and Total down column 0, and one empty boxed label per caption and row. The boxes are
 * returned by row so callers can later write areas into them.
 */
#include "views/StrataAreas.h"

#include "platform/widgets/Controls.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace views {

StrataAreaBoxes makeStrataAreaFrame(QWidget* parent, const QStringList& captions) {
    StrataAreaBoxes out;
    out.frame = new QGroupBox(QStringLiteral("Area of "), parent);
    out.frame->setObjectName(QStringLiteral("Frame1"));
    ui::setBackground(out.frame, 0x80C0FF);   // light orange
    auto* l = new QGridLayout(out.frame);
    l->setHorizontalSpacing(4);
    l->setVerticalSpacing(2);
    const char* const rows[3] = {"Left", "Right", "Total"};
    for (int c = 0; c < captions.size(); ++c) {
        auto* head = new QLabel(captions[c], out.frame);
        head->setAlignment(Qt::AlignCenter);
        l->addWidget(head, 0, c + 1);
    }
    for (int r = 0; r < 3; ++r) {
        l->addWidget(new QLabel(QString::fromLatin1(rows[r]), out.frame), r + 1, 0);
        for (int c = 0; c < captions.size(); ++c) {
            auto* b = new QLabel(out.frame);
            b->setFrameShape(QFrame::Box);
            b->setAlignment(Qt::AlignCenter);
            b->setMinimumWidth(40);
            b->setAutoFillBackground(true);
            // parent must not be null whenever there are captions, since its window colour is read
            // here for each box.
            QPalette own = b->palette();   // the window's colour, not the frame's
            own.setColor(QPalette::Window, parent->palette().color(QPalette::Window));
            b->setPalette(own);
            l->addWidget(b, r + 1, c + 1);
            // boxes[r][c] is the box under captions[c] in row r; with no captions each vector
            // stays empty.
            out.boxes[size_t(r)].push_back(b);
        }
    }
    return out;
}

} // namespace views
