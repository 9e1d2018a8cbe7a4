/*
 * Stores a view's placement rules and turns them into its geometry. Each rule is first resolved to
 * a coordinate in the superview's space, then the horizontal and vertical axes are solved
 * separately. Pinning or changing a constant applies the rules at once, and event filters apply
 * them again when a reference moves or resizes or the view changes parent. If a
 * PinnedContentLayout holds the view, that layout is asked to do the placing instead. The list of
 * watched widgets has to be rebuilt whenever the rules or the parent change.
 */
#include "ui/style/ViewPins.h"

#include "ui/style/PinnedContentLayout.h"

#include <QEvent>

#include <algorithm>

namespace ornivel {

namespace {
// The dynamic property under this key leads from a widget to its rules, so no separate table has
// to be kept in step with widget lifetimes.
const char* const kPinsProperty = "ornivel.viewPins";

// Names the four attributes of one direction, so that the same solver serves both x and y.
struct Axis {
    PinAttribute lead;
    PinAttribute trail;
    PinAttribute center;
    PinAttribute size;
};

// One axis: where the view starts and how long it is.
std::pair<double, double> solveAxis(const QMap<PinAttribute, double>& t, const Axis& axis, double openStart,
                                    double openLength)
{
    const auto get = [&](PinAttribute a) -> std::optional<double> {
        if (auto it = t.constFind(a); it != t.constEnd()) return *it;
        return std::nullopt;
    };
    const auto lead = get(axis.lead);
    const auto trail = get(axis.trail);
    const auto center = get(axis.center);
    const auto size = get(axis.size);
    double start = openStart;
    double length = openLength;
    // A pinned size wins over whatever the edges would give. The start then comes from the centre,
    // else the leading edge, else the trailing edge: with size 50, a centre at 100 starts at 75
    // and a trailing edge at 100 starts at 50. With both edges pinned as well, the trailing one
    // has no effect.
    if (size) {
        length = *size;
        if (center) start = *center - length / 2;
        else if (lead) start = *lead;
        else if (trail) start = *trail - length;
    } else if (lead && trail) {
        start = *lead;
        length = *trail - *lead;
    } else if (lead && center) {
        start = *lead;
        // The distance from edge to centre is half the length: a lead of 10 and a centre of 60
        // give a length of 100.
        length = 2 * (*center - *lead);
    } else if (trail && center) {
        length = 2 * (*trail - *center);
        start = *trail - length;
    } else if (lead) {
        start = *lead;
    } else if (trail) {
        // A single edge leaves the length open, so the view keeps its open length and is moved: a
        // trail of 90 with length 30 starts at 60.
        start = *trail - length;
    } else if (center) {
        start = *center - length / 2;
    }
    // Edges that cross, such as a lead of 60 and a trail of 40, give length 0 rather than a
    // negative one; the start stays at 60.
    return {start, std::max(0.0, length)};
}
} // namespace

ViewPins& ViewPins::of(QWidget* view)
{
    Q_ASSERT(view);
    if (ViewPins* pins = find(view)) return *pins;
    // Not leaked: the constructor makes the view the QObject parent, which deletes the rules with
    // it.
    return *new ViewPins(view);
}

ViewPins* ViewPins::find(const QWidget* view)
{
    if (!view) return nullptr;
    // An unset property yields a null pointer, so a view that was never pinned gives nullptr.
    return qobject_cast<ViewPins*>(view->property(kPinsProperty).value<QObject*>());
}

ViewPins::ViewPins(QWidget* view) : QObject(view), m_view(view)
{
    view->setProperty(kPinsProperty, QVariant::fromValue<QObject*>(this));
    // The view itself is watched to notice a change of parent.
    view->installEventFilter(this);
}

void ViewPins::pin(PinAttribute attribute, double constant, QWidget* reference)
{
    // The view is placed after each call with the rules known so far, so a series of pins passes
    // through intermediate frames.
    m_rules.insert(attribute, Rule{constant, reference});
    watchReferences();
    apply();
}

void ViewPins::unpin(PinAttribute attribute)
{
    // Nothing is applied here: the view stays where it is until the next apply.
    m_rules.remove(attribute);
    watchReferences();
}

void ViewPins::clear()
{
    m_rules.clear();
    watchReferences();
}

std::optional<double> ViewPins::constant(PinAttribute attribute) const
{
    if (auto it = m_rules.constFind(attribute); it != m_rules.constEnd()) return it->constant;
    return std::nullopt;
}

bool ViewPins::setConstant(PinAttribute attribute, double constant)
{
    auto it = m_rules.find(attribute);
    if (it == m_rules.end()) return false;
    // The reference is unchanged, so the watched widgets need no rebuilding.
    it->constant = constant;
    apply();
    return true;
}

QWidget* ViewPins::referenceOf(const Rule& rule) const
{
    // A QPointer turns null when its widget is destroyed, so such a rule falls back to the
    // superview.
    return rule.reference ? rule.reference.data() : m_view->parentWidget();
}

// The result is in the superview's coordinates. superRect replaces the bounds only for the
// superview itself; an ancestor is mapped directly, and other widgets go through global
// coordinates because mapFrom accepts only ancestors.
QRectF ViewPins::referenceRect(QWidget* reference, const QRectF& superRect) const
{
    QWidget* parent = m_view->parentWidget();
    if (!reference || !parent) return {};
    if (reference == parent) return superRect;
    if (reference->isAncestorOf(parent)) return QRectF(QRect(parent->mapFrom(reference, QPoint(0, 0)), reference->size()));
    return QRectF(QRect(parent->mapFromGlobal(reference->mapToGlobal(QPoint(0, 0))), reference->size()));
}

QRectF ViewPins::frame() const
{
    const QWidget* parent = m_view->parentWidget();
    return frameIn(parent ? QRectF(parent->rect()) : QRectF());
}

QRectF ViewPins::frameIn(const QRectF& superRect) const
{
    QMap<PinAttribute, double> targets;
    for (auto it = m_rules.constBegin(); it != m_rules.constEnd(); ++it) {
        const double c = it->constant;
        if (it.key() == PinAttribute::Width || it.key() == PinAttribute::Height) {
            targets.insert(it.key(), c);
            continue;
        }
        QWidget* reference = referenceOf(*it);
        if (!reference) continue;
        const QRectF r = referenceRect(reference, superRect);
        switch (it.key()) {
        case PinAttribute::Leading: targets.insert(it.key(), r.left() + c); break;
        // QRectF's right edge is left plus width, without QRect's one-pixel offset: a reference
        // 100 wide at 0 with constant -4 gives 96.
        case PinAttribute::Trailing: targets.insert(it.key(), r.right() + c); break;
        case PinAttribute::Top: targets.insert(it.key(), r.top() + c); break;
        case PinAttribute::Bottom: targets.insert(it.key(), r.bottom() + c); break;
        case PinAttribute::CenterX: targets.insert(it.key(), r.center().x() + c); break;
        case PinAttribute::CenterY: targets.insert(it.key(), r.center().y() + c); break;
        default: break;
        }
    }
    // Where the rules leave a size open, the view's own wish counts, as a label's text does.
    const QSize hint = m_view->sizeHint();
    // A plain widget without a layout has an invalid size hint; its current size is used then.
    const QSizeF open = hint.isValid() ? QSizeF(hint) : QSizeF(m_view->size());
    return solve(targets, open, QPointF(m_view->pos()));
}

std::pair<std::optional<double>, std::optional<double>> ViewPins::superviewRoom() const
{
    const auto room = [this](PinAttribute lead, PinAttribute trail) -> std::optional<double> {
        const auto l = m_rules.constFind(lead);
        const auto t = m_rules.constFind(trail);
        if (l == m_rules.constEnd() || t == m_rules.constEnd()) return std::nullopt;
        if (referenceOf(*l) != m_view->parentWidget() || referenceOf(*t) != m_view->parentWidget()) return std::nullopt;
        // A leading constant of 12 and a trailing one of -8 leave 12 - (-8) = 20 of room.
        return std::max(0.0, l->constant - t->constant);
    };
    return {room(PinAttribute::Leading, PinAttribute::Trailing), room(PinAttribute::Top, PinAttribute::Bottom)};
}

QRectF ViewPins::solve(const QMap<PinAttribute, double>& targets, const QSizeF& openSize, const QPointF& openOrigin)
{
    const auto [x, w] = solveAxis(targets, {PinAttribute::Leading, PinAttribute::Trailing, PinAttribute::CenterX, PinAttribute::Width},
                                  openOrigin.x(), openSize.width());
    const auto [y, h] = solveAxis(targets, {PinAttribute::Top, PinAttribute::Bottom, PinAttribute::CenterY, PinAttribute::Height},
                                  openOrigin.y(), openSize.height());
    return QRectF(x, y, w, h);
}

void ViewPins::apply()
{
    // m_applying stops recursion, since setGeometry can send events that lead back here.
    if (m_rules.isEmpty() || m_applying || !m_view->parentWidget()) return;
    if (PinnedContentLayout* layout = PinnedContentLayout::holding(m_view)) {
        // Pinned content is placed by its superview's layout, which a scrolling screen moves.
        layout->invalidate();
        layout->activate();
        return;
    }
    m_applying = true;
    // Frames stay fractional until this point, where they are rounded to the whole pixels widgets
    // use.
    m_view->setGeometry(frame().toRect());
    m_applying = false;
}

void ViewPins::watchReferences()
{
    // The view's own filter has to survive even if the view was among the references, or parent
    // changes would go unnoticed.
    for (const auto& watched : std::as_const(m_watched))
        if (watched && watched != m_view) watched->removeEventFilter(this);
    m_watched.clear();
    QList<QWidget*> references;
    for (const Rule& rule : std::as_const(m_rules)) {
        QWidget* reference = referenceOf(rule);
        if (reference && !references.contains(reference)) references.append(reference);
    }
    // The superview is watched even when no rule names it, because its position affects how
    // outside references map into its coordinates.
    if (QWidget* parent = m_view->parentWidget(); parent && !references.contains(parent)) references.append(parent);
    for (QWidget* reference : references) {
        reference->installEventFilter(this);
        m_watched.append(reference);
    }
}

bool ViewPins::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::ParentChange) {
            // Rules without a reference now mean the new superview, so the filters move over
            // before the frame is worked out again.
            watchReferences();
            apply();
        }
        return false;
    }
    // The superview's layout follows its resizes for the content it holds.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && !PinnedContentLayout::holding(m_view)) apply();
    // Events are only observed; returning false lets them reach the widget.
    return false;
}

} // namespace ornivel
