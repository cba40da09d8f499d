/*
 * Shows a drawing's model space in a widget and lets the user pan, zoom and pick points, entities
 * or a selection set. The view is kept as a world point at the widget centre and a scale in pixels
 * per drawing unit; toWorld, toScreen and the transform in paintEvent all use these two, with Y
 * turned to point up. Painting goes through a local Painter that resolves ByLayer and ByBlock
 * colour and line type down through nested block insertions. Document listeners repaint on each
 * change and drop the document when it closes. A pick runs from beginPick until finishPick, and
 * finishPick is called before the signal that reports the result.
 */
#include "platform/cadview/DrawingView.h"

#include "platform/cad/Geometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <cmath>

namespace cad {

// Turns a colour number into a colour: 0 to 9 come from a table, 250 to 255 are greys, 10 to 249
// are hue and shade, and any other number is black.
QColor colorOf(int n) {
    static const QColor basic[10] = {Qt::black,          QColor(255, 0, 0),   QColor(200, 170, 0), QColor(0, 170, 0),
                                     QColor(0, 160, 170), QColor(0, 0, 255),   QColor(200, 0, 200), Qt::black,
                                     QColor(128, 128, 128), QColor(170, 170, 170)};
    if (n >= 0 && n <= 9) return basic[n];
    if (n >= 250 && n <= 255) {
        // 250 gives 51, and each step adds 40, so 255 gives 251.
        const int g = 51 + (n - 250) * 40;
        return QColor(g, g, g);
    }
    if (n >= 10 && n <= 249) {
        // Each ten numbers share one hue, 15 degrees apart, and the last digit picks the shade: an
        // even digit gives full saturation, an odd one half. Example n = 21: hue 15, shade 1,
        // value 255 capped at 220, saturation 128.
        const int hue = ((n / 10) - 1) * 15;
        const int shade = n % 10;
        const int value = 255 - (shade / 2) * 38;
        const int sat = shade % 2 == 0 ? 255 : 128;
        return QColor::fromHsv(hue % 360, sat, std::min(value, 220));
    }
    return Qt::black;
}

namespace {

struct Style {
    int color;            // resolved colour number
    QString linetype;     // resolved line type name
};

// Works out an entity's colour and line type from its own settings, its layer and the style of the
// insertion it is drawn inside; at the top level the parent's colour is -1 and its line type
// empty.
Style resolve(const Entity& e, const Style& parent) {
    Style s;
    const Layer* layer = e.layerRef();
    // An entity with no layer, or on layer "0", takes ByLayer from the enclosing insertion when
    // there is one, and only otherwise from its layer.
    const bool onZero = !layer || layer->Name() == QLatin1String("0");
    // With no usable parent or layer, the colour falls back to 7.
    if (e.Color() == ColorByLayer) s.color = onZero && parent.color >= 0 ? parent.color : (layer ? layer->Color() : 7);
    else if (e.Color() == ColorByBlock) s.color = parent.color >= 0 ? parent.color : 7;
    else s.color = e.Color();
    const QString lt = e.Linetype();
    // ByBlock at the top level gives an empty line type, which penStyle draws solid.
    if (lt == QLatin1String("ByLayer")) s.linetype = onZero && !parent.linetype.isEmpty() ? parent.linetype : (layer ? layer->Linetype() : QString());
    else if (lt == QLatin1String("ByBlock")) s.linetype = parent.linetype;
    else s.linetype = lt;
    return s;
}

// Maps a line type name to a Qt pen by its case-insensitive prefix; any name not listed draws
// solid. "DASHDOT" does not start with "DASHED", so it reaches the dash-dot check.
Qt::PenStyle penStyle(const QString& linetype) {
    const QString u = linetype.toUpper();
    if (u.startsWith(QLatin1String("DASHED")) || u.startsWith(QLatin1String("HIDDEN"))) return Qt::DashLine;
    if (u.startsWith(QLatin1String("CENTER")) || u.startsWith(QLatin1String("DASHDOT")) ||
        u.startsWith(QLatin1String("BORDER")))
        return Qt::DashDotLine;
    if (u.startsWith(QLatin1String("PHANTOM")) || u.startsWith(QLatin1String("DIVIDE"))) return Qt::DashDotDotLine;
    if (u.startsWith(QLatin1String("DOT"))) return Qt::DotLine;
    return Qt::SolidLine;
}

// Distance from p to the closest point of segment ab: the projection parameter t is clamped to [0,
// 1]. Example a = (0, 0), b = (4, 0): p = (2, 1) gives t = 0.5 and distance 1, and p = (6, 0)
// clamps to t = 1 and gives distance 2. A zero-length segment uses a itself.
double segmentDistance(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double len2 = ab.x() * ab.x() + ab.y() * ab.y();
    double t = len2 > 0 ? ((p - a).x() * ab.x() + (p - a).y() * ab.y()) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + t * ab;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// Distance from a drawing point to an entity's outline (texts and blocks by
// their outline box: 0 inside).
double distanceTo(const Entity& e, QPointF p) {
    switch (e.kind()) {
    case EntityKind::Line: {
        auto& l = static_cast<const Line&>(e);
        return segmentDistance(p, {l.StartPoint().x, l.StartPoint().y}, {l.EndPoint().x, l.EndPoint().y});
    }
    case EntityKind::LWPolyline: {
        auto& pl = static_cast<const LWPolyline&>(e);
        const auto& xy = pl.xy();
        double best = 1e300;
        // The coordinates are flat x, y pairs, so n is the vertex count.
        const size_t n = xy.size() / 2;
        for (size_t i = 0; i + 1 < n; ++i)
            best = std::min(best, segmentDistance(p, {xy[2 * i], xy[2 * i + 1]}, {xy[2 * i + 2], xy[2 * i + 3]}));
        // The closing segment is added only when there are more than two vertices.
        if (pl.Closed() && n > 2) best = std::min(best, segmentDistance(p, {xy[2 * n - 2], xy[2 * n - 1]}, {xy[0], xy[1]}));
        return best;
    }
    case EntityKind::Polyline3D: {
        auto& pl = static_cast<const Polyline3D&>(e);
        const auto& v = pl.xyz();
        double best = 1e300;
        // Flat x, y, z triples; z is left out of the distance.
        const size_t n = v.size() / 3;
        for (size_t i = 0; i + 1 < n; ++i)
            best = std::min(best, segmentDistance(p, {v[3 * i], v[3 * i + 1]}, {v[3 * i + 3], v[3 * i + 4]}));
        return best;
    }
    case EntityKind::Point: {
        const Point3 q = static_cast<const Point&>(e).Coordinates3();
        return std::hypot(p.x() - q.x, p.y() - q.y);
    }
    case EntityKind::Circle: {
        auto& c = static_cast<const Circle&>(e);
        return std::fabs(std::hypot(p.x() - c.Center().x, p.y() - c.Center().y) - c.Radius());
    }
    case EntityKind::Arc: {
        auto& a = static_cast<const Arc&>(e);
        const double dx = p.x() - a.Center().x, dy = p.y() - a.Center().y;
        double ang = std::atan2(dy, dx);
        // The point's angle is put in [0, 2π), then the sweep is unrolled so that it runs from s
        // to en with en ≥ s, and the angle is moved into [s, s + 2π). Example s = 3π/2, en = π/2:
        // en becomes 5π/2, and a point at angle 0 becomes 2π, which lies inside the sweep.
        if (ang < 0) ang += 2 * Pi;
        double s = a.StartAngle(), en = a.EndAngle();
        if (en < s) en += 2 * Pi;
        if (ang < s) ang += 2 * Pi;
        if (ang <= en) return std::fabs(std::hypot(dx, dy) - a.Radius());
        auto endPoint = [&](double t) { return QPointF(a.Center().x + a.Radius() * std::cos(t), a.Center().y + a.Radius() * std::sin(t)); };
        const QPointF e1 = endPoint(a.StartAngle()), e2 = endPoint(a.EndAngle());
        // Outside the sweep, the nearer end point gives the distance.
        return std::min(std::hypot(p.x() - e1.x(), p.y() - e1.y()), std::hypot(p.x() - e2.x(), p.y() - e2.y()));
    }
    default: {
        const Bounds b = entityBounds(e);
        // An entity with no bounds is so far away that no tolerance ever picks it.
        if (!b.valid()) return 1e300;
        // Per axis, the gap to the box is zero when the point lies between its edges.
        const double dx = std::max({b.minX - p.x(), 0.0, p.x() - b.maxX});
        const double dy = std::max({b.minY - p.y(), 0.0, p.y() - b.maxY});
        return std::hypot(dx, dy);
    }
    }
}

// Copies of one grid of block insertions drawn at most.
constexpr int kMaxCopiesDrawn = 10000;

// Draws a list of entities onto a QPainter whose transform is already in drawing units. It knows
// the current pixels per unit, so that sizes can be worked out in screen pixels, and how many
// insertions deep it is drawing.
class Painter {
public:
    Painter(QPainter& p, double pixelsPerUnit, const QSet<const Entity*>& highlighted, int depth = 0)
        : p_(p), ppu_(pixelsPerUnit), highlighted_(highlighted), depth_(depth) {}

    void list(const EntityList& list, const Style& parent) {
        for (const auto& e : list) entity(*e, parent);
    }

    void entity(const Entity& e, const Style& parent) {
        // Attribute definitions and entities of kinds not modelled are never drawn, nor is
        // anything on a layer that is not visible.
        if (e.kind() == EntityKind::AttributeDefinition || e.kind() == EntityKind::Raw) return;
        if (const Layer* l = e.layerRef(); l && !l->visible()) return;
        const Style s = resolve(e, parent);
        QPen pen(colorOf(s.color));
        // A cosmetic pen keeps the width in pixels whatever the transform; a highlighted entity is
        // drawn 3 pixels wide and dashed.
        pen.setCosmetic(true);
        pen.setWidthF(highlighted_.contains(&e) ? 3 : 1);
        pen.setStyle(highlighted_.contains(&e) ? Qt::DashLine : penStyle(s.linetype));
        p_.setPen(pen);
        p_.setBrush(Qt::NoBrush);
        switch (e.kind()) {
        case EntityKind::Line: {
            auto& l = static_cast<const Line&>(e);
            p_.drawLine(QPointF(l.StartPoint().x, l.StartPoint().y), QPointF(l.EndPoint().x, l.EndPoint().y));
            break;
        }
        case EntityKind::LWPolyline: {
            auto& pl = static_cast<const LWPolyline&>(e);
            QPolygonF poly;
            const auto& xy = pl.xy();
            for (size_t i = 0; i + 1 < xy.size(); i += 2) poly << QPointF(xy[i], xy[i + 1]);
            if (pl.Closed()) p_.drawPolygon(poly);
            else p_.drawPolyline(poly);
            break;
        }
        case EntityKind::Polyline3D: {
            auto& pl = static_cast<const Polyline3D&>(e);
            QPolygonF poly;
            const auto& v = pl.xyz();
            for (size_t i = 0; i + 2 < v.size(); i += 3) poly << QPointF(v[i], v[i + 1]);
            if (pl.Closed()) p_.drawPolygon(poly);
            else p_.drawPolyline(poly);
            break;
        }
        case EntityKind::Point: {
            const Point3 q = static_cast<const Point&>(e).Coordinates3();
            // Three pixels turned into drawing units, so the cross keeps its size on screen.
            const double r = 3 / ppu_;
            p_.drawLine(QPointF(q.x - r, q.y), QPointF(q.x + r, q.y));
            p_.drawLine(QPointF(q.x, q.y - r), QPointF(q.x, q.y + r));
            break;
        }
        case EntityKind::Circle: {
            auto& c = static_cast<const Circle&>(e);
            p_.drawEllipse(QPointF(c.Center().x, c.Center().y), c.Radius(), c.Radius());
            break;
        }
        case EntityKind::Arc: {
            auto& a = static_cast<const Arc&>(e);
            double span = a.EndAngle() - a.StartAngle();
            // The span lies in (0, 2π]; equal start and end angles draw a full circle.
            if (span <= 0) span += 2 * Pi;
            QPainterPath path;
            // At least 8 steps, and 24 per radian: a quarter arc, π/2, takes 37.
            const int steps = std::max(8, int(span * 24));
            for (int i = 0; i <= steps; ++i) {
                const double t = a.StartAngle() + span * i / steps;
                const QPointF q(a.Center().x + a.Radius() * std::cos(t), a.Center().y + a.Radius() * std::sin(t));
                if (i == 0) path.moveTo(q);
                else path.lineTo(q);
            }
            p_.drawPath(path);
            break;
        }
        case EntityKind::Text: case EntityKind::Attribute:
            text(static_cast<const Text&>(e));
            break;
        case EntityKind::MText:
            mtext(static_cast<const MText&>(e));
            break;
        case EntityKind::BlockReference: {
            auto& ref = static_cast<const BlockReference&>(e);
            // Drawing stops at this nesting depth, so a block that inserts itself still ends.
            if (depth_ >= kMaxBlockNesting) break;
            const double scale = std::max(std::fabs(ref.XScaleFactor()), std::fabs(ref.YScaleFactor()));
            // The inner painter counts pixels per block unit using the larger absolute scale, so
            // text and point sizes inside the block follow the scale of the insertion.
            Painter inner(p_, ppu_ * scale, highlighted_, depth_ + 1);
            // Each copy of a grid of insertions, up to a number that keeps
            // the view answering.
            int drawn = 0;
            for (int row = 0; row < ref.Rows() && drawn < kMaxCopiesDrawn; ++row) {
                // The cap counts copies over rows and columns together.
                for (int column = 0; column < ref.Columns() && drawn < kMaxCopiesDrawn; ++column, ++drawn) {
                    p_.save();
                    p_.setTransform(blockTransform(ref, column, row), true);
                    inner.list(ref.block(), s);
                    p_.restore();
                }
            }
            // Attributes live in drawing coordinates, so they are drawn by this painter after the
            // block's transform has been restored, with the insertion's style as their parent.
            for (AttributeReference* a : ref.GetAttributes()) entity(*a, s);
            break;
        }
        default:
            break;
        }
    }

private:
    // Draws single-line text with its alignment, rotation, width factor and slant, using a
    // 100-pixel font scaled so that its cap height equals the text height.
    void text(const Text& t) {
        const double h = t.Height();
        if (t.TextString().isEmpty()) return;
        // Under 2 pixels high on screen, the text is drawn as a single line between the first two
        // points of its outline.
        if (h * ppu_ < 2) {
            // Too small to read: its outline stands for it.
            const auto o = textOutline(t);
            p_.drawLine(o[0], o[1]);
            return;
        }
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(100);
        const QFontMetricsF fm(font);
        const double k = h / fm.capHeight(); // drawing units per font pixel
        const double w = fm.horizontalAdvance(t.TextString()) * k * t.ScaleFactor();
        double dx = 0, dy = 0;
        switch (t.HorizontalAlignment()) {
        case AlignCenter: case AlignMiddle: dx = -w / 2; break;
        case AlignRight: dx = -w; break;
        default: break;
        }
        switch (t.VerticalAlignment()) {
        case AlignVMiddle: dy = -h / 2; break;
        case AlignTop: dy = -h; break;
        case AlignBottom: dy = -fm.descent() * k; break;
        // Baseline vertical alignment combined with the middle horizontal alignment is still
        // centred vertically.
        default: if (t.HorizontalAlignment() == AlignMiddle) dy = -h / 2; break;
        }
        const Point3 a = t.anchor();
        p_.save();
        p_.translate(a.x, a.y);
        p_.rotate(t.Rotation() * 180 / Pi);
        p_.translate(dx, dy);
        p_.shear(std::tan(t.ObliqueAngle()), 0);
        // The negative Y scale turns the font upright again inside a view whose Y points up.
        p_.scale(k * t.ScaleFactor(), -k);
        p_.setFont(font);
        p_.drawText(QPointF(0, 0), t.TextString());
        p_.restore();
    }

    // Draws multiline text wrapped to its width and placed by its attachment point; under 2 pixels
    // high it is not drawn at all.
    void mtext(const MText& m) {
        const double h = m.Height();
        if (h * ppu_ < 2) return;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(100);
        const QFontMetricsF fm(font);
        const double k = h / fm.capHeight();
        const Point3 a = m.InsertionPoint();
        // Width in font pixels; a width of zero means a 1e6 box, which in effect never wraps.
        const double width = m.Width() > 0 ? m.Width() / k : 1e6;
        const QRectF box = fm.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, m.TextString());
        double dx = 0, dy = 0;
        // Attachment points 1 to 9 read row by row from the top left: 5 gives column 1 and row 1,
        // so the box moves left by half its width and up by half its height.
        const int col = (m.AttachmentPoint() - 1) % 3, row = (m.AttachmentPoint() - 1) / 3;
        const double bw = m.Width() > 0 ? width : box.width();
        dx = -bw * col / 2.0;
        dy = -box.height() * row / 2.0;
        p_.save();
        p_.translate(a.x, a.y);
        p_.rotate(m.Rotation() * 180 / Pi);
        p_.scale(k, -k);
        p_.setFont(font);
        p_.drawText(QRectF(dx, dy, bw, box.height()), Qt::TextWordWrap, m.TextString());
        p_.restore();
    }

    // The highlighted set is held by reference and must outlive the painter; the painter in
    // paintEvent uses a local set that does.
    QPainter& p_;
    double ppu_;
    const QSet<const Entity*>& highlighted_;
    int depth_; // blocks this painter draws inside
};

} // namespace

// Strong focus lets the keys that end a pick reach the view, and mouse tracking sends cursor moves
// even with no button held.
DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setMinimumSize(320, 240);
}

DrawingView::~DrawingView() {
    // The listeners capture this view, so they are removed before it goes.
    if (document_) {
        document_->removeListener(listener_);
        document_->removeCloseListener(closeListener_);
    }
}

// Setting the same document again does nothing. A new document clears the selection and fits its
// model space into the view.
void DrawingView::setDocument(Document* document) {
    if (document_ == document) return;
    if (document_) {
        document_->removeListener(listener_);
        document_->removeCloseListener(closeListener_);
    }
    document_ = document;
    selection_.clear();
    fitted_ = false;
    if (document_) {
        listener_ = document_->addListener([this] { update(); });
        // The close listener clears the document before ending a pick, so anything that handles
        // the cancel signal already sees no drawing.
        closeListener_ = document_->addCloseListener([this] {
            // The drawing was closed: show nothing and end a pick that waits on it.
            document_ = nullptr;
            selection_.clear();
            if (mode_ != Mode::None) {
                finishPick();
                Q_EMIT pickCancelled();
            }
            update();
        });
    }
    zoomExtents();
}

void DrawingView::zoomExtents() {
    if (!document_) return;
    Bounds b = listBounds(document_->ModelSpace());
    // An empty drawing is shown as the box from (0, 0) to (100, 100).
    if (!b.valid()) {
        b.add(0, 0);
        b.add(100, 100);
    }
    // Each extent is at least 1e-3, so a single point or a straight line does not divide by zero.
    const double w = std::max(b.maxX - b.minX, 1e-3), h = std::max(b.maxY - b.minY, 1e-3);
    centre_ = QPointF((b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2);
    // 0.9 of the fitting scale leaves a margin on the tighter axis. Example: a 200 × 100 widget
    // and 1000 × 100 bounds give min(0.2, 1) × 0.9 = 0.18.
    scale_ = 0.9 * std::min(width() / w, height() / h);
    if (!(scale_ > 0) || !std::isfinite(scale_)) scale_ = 10;
    // Before the widget has a size, the fit is not counted as done, so the first resize fits
    // again.
    fitted_ = width() > 0;
    update();
}

Point3 DrawingView::toWorld(const QPointF& pos) const {
    // Example: a 400 × 300 widget, centre (10, 20) and scale 2 turn pixel (300, 100) into (10 +
    // 100 / 2, 20 + 50 / 2) = (60, 45).
    return {centre_.x() + (pos.x() - width() / 2.0) / scale_, centre_.y() - (pos.y() - height() / 2.0) / scale_, 0};
}

QPointF DrawingView::toScreen(double x, double y) const {
    return {width() / 2.0 + (x - centre_.x()) * scale_, height() / 2.0 - (y - centre_.y()) * scale_};
}

void DrawingView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!document_) return;
    p.save();
    p.translate(width() / 2.0, height() / 2.0);
    // The same mapping as toScreen: the centre goes to the middle of the widget and Y is turned to
    // point up.
    p.scale(scale_, -scale_);
    p.translate(-centre_.x(), -centre_.y());
    QSet<const Entity*> highlighted;
    for (Entity* e : selection_) highlighted.insert(e);
    Painter painter(p, scale_, highlighted);
    // At the top level the parent style has colour -1 and no line type, so ByBlock falls back to
    // colour 7 and a solid line.
    painter.list(document_->ModelSpace(), Style{-1, QString()});
    p.restore();
    // The selection window and the prompt are drawn after the restore, in widget pixels.
    if (windowFrom_) {
        p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
        p.drawRect(QRectF(*windowFrom_, mouse_).normalized());
    }
    if (mode_ != Mode::None) {
        p.setPen(Qt::darkBlue);
        p.drawText(QPointF(8, height() - 8), prompt_);
    }
}

void DrawingView::resizeEvent(QResizeEvent*) {
    if (!fitted_) zoomExtents();
}

void DrawingView::wheelEvent(QWheelEvent* event) {
    const QPointF pos = event->position();
    const Point3 before = toWorld(pos);
    // One usual wheel notch of 120 gives a factor of 1.0015^120, about 1.2.
    const double factor = std::pow(1.0015, event->angleDelta().y());
    scale_ = std::clamp(scale_ * factor, 1e-9, 1e9);
    const Point3 after = toWorld(pos);
    // Moving the centre by the shift keeps the drawing point under the cursor in place.
    centre_ += QPointF(before.x - after.x, before.y - after.y);
    update();
}

void DrawingView::mousePressEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    // The middle button always pans, and so does the left button when no pick is running.
    if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && mode_ == Mode::None)) {
        panFrom_ = pos;
        return;
    }
    if (event->button() == Qt::RightButton && mode_ == Mode::Selection) {
        finishPick();
        Q_EMIT selectionFinished();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    switch (mode_) {
    case Mode::Point: {
        const Point3 p = toWorld(pos);
        finishPick();
        Q_EMIT pointPicked(p);
        break;
    }
    case Mode::Entity: {
        // A click on empty space in entity mode does nothing, and the pick goes on.
        if (Entity* e = entityAt(pos)) {
            const Point3 p = toWorld(pos);
            finishPick();
            Q_EMIT entityPicked(e, p);
        }
        break;
    }
    case Mode::Selection: {
        if (Entity* e = entityAt(pos)) {
            // A click on an entity adds it to the selection or takes it out; a click on empty
            // space starts a selection window.
            if (selection_.contains(e)) selection_.removeAll(e);
            else selection_.append(e);
            update();
        } else {
            windowFrom_ = pos;
        }
        break;
    }
    case Mode::None:
        break;
    }
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (panFrom_) {
        const QPointF d = pos - *panFrom_;
        // The pixel movement is divided by the scale to give drawing units, and Y is turned over.
        centre_ -= QPointF(d.x() / scale_, -d.y() / scale_);
        panFrom_ = pos;
        update();
    }
    mouse_ = pos;
    if (windowFrom_) update();
    Q_EMIT cursorMoved(toWorld(pos));
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event) {
    panFrom_.reset();
    if (windowFrom_) {
        // The window only adds entities, and only those wholly inside it.
        selectWindow(QRectF(*windowFrom_, event->position()).normalized());
        windowFrom_.reset();
        update();
    }
}

void DrawingView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        if (mode_ == Mode::None) {
            // With no pick running, Escape is left to the widgets above.
            event->ignore();   // the window's own
            return;
        }
        finishPick();
        Q_EMIT pickCancelled();
        return;
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Space:
        if (mode_ == Mode::Selection) {
            finishPick();
            Q_EMIT selectionFinished();
        }
        return;
    case Qt::Key_Home:
        zoomExtents();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void DrawingView::beginPick(Mode mode, const QString& prompt) {
    mode_ = mode;
    prompt_ = prompt;
    // Only a selection pick clears what was selected before; Mode::None ends any pick with the
    // arrow cursor.
    if (mode == Mode::Selection) selection_.clear();
    setCursor(mode == Mode::None ? Qt::ArrowCursor : Qt::CrossCursor);
    setFocus();
    update();
}

void DrawingView::finishPick() {
    mode_ = Mode::None;
    prompt_.clear();
    setCursor(Qt::ArrowCursor);
    update();
}

Entity* DrawingView::entityAt(const QPointF& widgetPos) const {
    if (!document_) return nullptr;
    const Point3 w = toWorld(widgetPos);
    // Five pixels in drawing units.
    const double tolerance = 5 / scale_;
    Entity* best = nullptr;
    double bestDistance = tolerance;
    for (const auto& e : document_->ModelSpace()) {
        if (const Layer* l = e->layerRef(); l && !l->visible()) continue;
        if (e->kind() == EntityKind::Raw) continue;
        const double d = distanceTo(*e, QPointF(w.x, w.y));
        // `<=` lets a later entity at the same distance win over an earlier one.
        if (d <= bestDistance) {
            bestDistance = d;
            best = e.get();
        }
    }
    return best;
}

void DrawingView::selectWindow(const QRectF& r) {
    const Point3 a = toWorld(r.topLeft()), b = toWorld(r.bottomRight());
    // The corners are sorted after conversion, because turning Y over swaps top and bottom.
    const double minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x), minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    for (const auto& e : document_->ModelSpace()) {
        if (const Layer* l = e->layerRef(); l && !l->visible()) continue;
        const Bounds eb = entityBounds(*e);
        if (eb.valid() && eb.minX >= minX && eb.maxX <= maxX && eb.minY >= minY && eb.maxY <= maxY &&
            !selection_.contains(e.get()))
            selection_.append(e.get());
    }
}

} // namespace cad
