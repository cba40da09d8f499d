#include "platform/widgets/Controls.h"

#include "platform/vb/Vb.h"
#include "platform/widgets/GridView.h"

#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <map>
#include <vector>

namespace ui {

QPushButton* makeButton(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

void setBackground(QWidget* w, uint32_t colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, vb::toQColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QComboBox* makeChainageBox(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    if (name) c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(10);
    return c;
}

void fillChainageBoxes(QComboBox* from, QComboBox* to, const QStringList& chainages) {
    for (QComboBox* c : {from, to}) {
        c->clear();
        c->addItems(chainages);
    }
    if (chainages.isEmpty()) return;
    from->setCurrentIndex(0);
    to->setCurrentIndex(int(chainages.size()) - 1);
}

QProgressBar* makeProgressBar(QWidget* parent, const char* name) {
    auto* bar = new QProgressBar(parent);
    if (name) bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 100);
    bar->setVisible(false);
    return bar;
}

WaitCursor::WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

void sizeToGrid(QWidget& window, QSize least) {
    // The grid's own hint is its whole width, so the window's hint shows every column.
    int width = std::max({least.width(), window.sizeHint().width(), window.minimumSizeHint().width()});
    int height = std::max(least.height(), window.minimumSizeHint().height());
    if (const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        width = std::min(width, room.width() - 40);
        height = std::min(height, room.height() - 60);
    }
    window.resize(width, height);
}

void fitColumnsToHeadings(GridView& view) {
    GridModel& g = view.model();
    if (g.rows() < 1) return;
    QFont f = view.gridFont();
    f.setPointSizeF(g.fontSize());
    f.setBold(true);
    const QFontMetrics fm(f);
    for (int c = 0; c < g.cols(); ++c) {
        if (g.isColumnHidden(c)) continue;
        const QString heading = g.text(0, c);
        if (heading.isEmpty()) continue;
        const int needed = vb::pixelsToTwips(fm.horizontalAdvance(heading) + 8);
        const int width = g.colWidth(c) < 0 ? GridModel::DefaultColWidth : g.colWidth(c);
        if (width < needed) g.setColWidth(c, needed);
    }
}

void fitColumnsToContents(GridView& view) {
    fitColumnsToHeadings(view);
    GridModel& g = view.model();
    // Texts are measured in the font the view paints them in; one metrics per size and weight.
    std::map<std::pair<double, bool>, QFontMetrics> metrics;
    const auto measure = [&](const QString& text, double size, bool bold) {
        auto it = metrics.find({size, bold});
        if (it == metrics.end()) {
            QFont f = view.gridFont();
            f.setPointSizeF(size);
            f.setBold(bold);
            it = metrics.emplace(std::make_pair(size, bold), QFontMetrics(f)).first;
        }
        return it->second.horizontalAdvance(text);
    };
    std::vector<int> needed(size_t(std::max(0, g.cols())), 0);
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c) {
            if (g.isColumnHidden(c)) continue;
            const QString text = g.text(r, c);
            if (text.isEmpty()) continue;
            if (g.mergeCells() != GridModel::Merge::Never) {
                const GridModel::Span span = g.spanAt(r, c);
                if (span.col0 != span.col1) continue;   // a text over several columns
            }
            const CellStyle st = g.style(r, c);
            const double size = st.fontSize > 0 ? st.fontSize : g.fontSize();
            // The padding the view leaves either side of a text, and a pixel to spare.
            const int px = measure(text, size, st.bold || r == 0) + 8;
            needed[size_t(c)] = std::max(needed[size_t(c)], px);
        }
    }
    for (int c = 0; c < g.cols(); ++c) {
        if (needed[size_t(c)] == 0) continue;
        if (GridView::twipsToColumnPixels(g.colWidth(c)) < needed[size_t(c)])
            g.setColWidth(c, vb::pixelsToTwips(needed[size_t(c)]));
    }
}

} // namespace ui
