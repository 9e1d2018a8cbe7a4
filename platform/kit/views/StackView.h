#pragma once

#include <QBoxLayout>
#include <QList>
#include <QMargins>
#include <QWidget>

namespace ornivel {

// A row or column of views. A hidden member takes no room and no spacing, so the others close
// up; showing it again puts it back in its place.
class StackView : public QWidget {
    Q_OBJECT
public:
    enum class Axis { Horizontal, Vertical };
    // Across the axis: stretch the members, or keep their own size at one side or the centre.
    enum class Alignment { Fill, Leading, Center, Trailing };
    // Along the axis: members keep their sizes (Fill), or share the length equally.
    enum class Distribution { Fill, FillEqually };

    explicit StackView(Axis axis = Axis::Vertical, QWidget* parent = nullptr);

    Axis axis() const { return m_axis; }
    void setAxis(Axis axis);
    int spacing() const;
    void setSpacing(int spacing);
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment);
    Distribution distribution() const { return m_distribution; }
    void setDistribution(Distribution distribution);
    QMargins layoutMargins() const;
    void setLayoutMargins(const QMargins& margins);

    void addArrangedSubview(QWidget* view);
    void insertArrangedSubview(QWidget* view, int index);
    // Takes the view out of the stack; it stays a child of the stack view, hidden.
    void removeArrangedSubview(QWidget* view);
    QList<QWidget*> arrangedSubviews() const { return m_arranged; }

private:
    void rebuild();
    Qt::Alignment crossAlignment() const;

    Axis m_axis;
    Alignment m_alignment = Alignment::Fill;
    Distribution m_distribution = Distribution::Fill;
    QBoxLayout* m_layout;
    QList<QWidget*> m_arranged;
};

} // namespace ornivel
