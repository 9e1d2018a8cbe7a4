#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <optional>
#include <utility>

namespace ornivel {

enum class PinAttribute { Leading, Trailing, Top, Bottom, CenterX, CenterY, Width, Height };

// The placement rules of one view, applied as frames: an edge or centre equals the same edge or
// centre of a reference view (the superview unless said otherwise) plus a constant, so a trailing
// constant of -4 sits 4 inside the reference's trailing edge; width and height are constants. The
// view follows every resize of its references. One rule per attribute: pinning an attribute again
// replaces its rule, which keeps constants findable and changeable by attribute.
class ViewPins : public QObject {
    Q_OBJECT
public:
    struct Rule {
        double constant = 0;
        QPointer<QWidget> reference; // none: the superview; unused for width and height
    };

    // The view's rules, made on first use; they belong to the view.
    static ViewPins& of(QWidget* view);
    static ViewPins* find(const QWidget* view);

    void pin(PinAttribute attribute, double constant, QWidget* reference = nullptr);
    void unpin(PinAttribute attribute);
    void clear();
    std::optional<double> constant(PinAttribute attribute) const;
    // Changes the constant of a rule the view has; false when it has none.
    bool setConstant(PinAttribute attribute, double constant);
    bool has(PinAttribute attribute) const { return m_rules.contains(attribute); }
    bool isEmpty() const { return m_rules.isEmpty(); }

    // The frame the rules give, in the superview's coordinates.
    QRectF frame() const;
    // The same with the superview's rules measured from superRect instead of its bounds.
    QRectF frameIn(const QRectF& superRect) const;
    // On each axis whose two edges are pinned to the superview, the room the rules keep between
    // the view and it; nothing on an axis that is not.
    std::pair<std::optional<double>, std::optional<double>> superviewRoom() const;
    // Places the view where its rules say.
    void apply();

    // The solver: the frame from the rules' targets (the reference's edge plus the constant,
    // already resolved) and the size to keep where the rules leave one open.
    static QRectF solve(const QMap<PinAttribute, double>& targets, const QSizeF& openSize, const QPointF& openOrigin);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ViewPins(QWidget* view);
    QWidget* referenceOf(const Rule& rule) const;
    QRectF referenceRect(QWidget* reference, const QRectF& superRect) const;
    void watchReferences();

    QWidget* m_view;
    QMap<PinAttribute, Rule> m_rules;
    QList<QPointer<QWidget>> m_watched;
    bool m_applying = false;
};

} // namespace ornivel
