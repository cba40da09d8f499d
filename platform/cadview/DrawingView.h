#pragma once
// Shows a drawing with pan and zoom, and serves picks: a point, an entity, or
// a selection of entities (click to add, drag a window, Enter to finish, Esc
// to cancel).
#include "platform/cad/Document.h"

#include <QPointF>
#include <QSet>
#include <QWidget>
#include <optional>

namespace cad {

// The screen colour of a colour number (1 to 255) on a light background.
QColor colorOf(int colorNumber);

class DrawingView : public QWidget {
    Q_OBJECT
public:
    explicit DrawingView(QWidget* parent = nullptr);
    ~DrawingView() override;

    void setDocument(Document* document);
    Document* document() const { return document_; }

    // Fits the whole drawing into the view.
    void zoomExtents();
    // World point of a widget position and back.
    Point3 toWorld(const QPointF& widgetPos) const;
    QPointF toScreen(double x, double y) const;
    double scale() const { return scale_; }

    enum class Mode { None, Point, Entity, Selection };
    void beginPick(Mode mode, const QString& prompt);
    Mode mode() const { return mode_; }
    QString prompt() const { return prompt_; }
    // The entity nearest to a widget position within a few pixels; null when none.
    Entity* entityAt(const QPointF& widgetPos) const;
    const QList<Entity*>& selection() const { return selection_; }

Q_SIGNALS:
    void pointPicked(cad::Point3 point);
    void entityPicked(cad::Entity* entity, cad::Point3 point);
    void selectionFinished();
    void pickCancelled();
    void cursorMoved(cad::Point3 point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void finishPick();
    void selectWindow(const QRectF& widgetRect);

    Document* document_ = nullptr;
    int listener_ = 0;
    int closeListener_ = 0;
    double scale_ = 10;          // pixels per drawing unit
    QPointF centre_{0, 0};       // drawing point at the widget's centre
    bool fitted_ = false;
    Mode mode_ = Mode::None;
    QString prompt_;
    QList<Entity*> selection_;
    std::optional<QPointF> panFrom_;
    std::optional<QPointF> windowFrom_;
    QPointF mouse_;
};

} // namespace cad
