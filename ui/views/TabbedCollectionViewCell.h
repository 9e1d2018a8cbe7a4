#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

namespace ornivel {

class Label;
class LayerView;
class StackView;

// One tab of the tab strip: the title on a rounded pill, and a short separator line at the
// trailing edge. The pill takes the cell's width less kExtraWidth - kPillPadding (its padding
// around the title), and the separator keeps its room when hidden, so every pill has the same
// padding whether or not a line follows it.
class TabbedCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TabbedCollectionViewCell");
    static constexpr double kHeight = 40;
    // What a tab adds to its title's width: the pill's padding, then the separator's room.
    static constexpr double kExtraWidth = 49;
    static constexpr int kPillPadding = 16;
    static constexpr int kSeparatorGap = 8;

    // The face of every tab title: the app's SemiBold face at 16, the system font when it is missing.
    static QFont titleFont();

    explicit TabbedCollectionViewCell(QWidget* parent = nullptr);

    QWidget* contentContainerView() const { return m_contentContainer; }
    StackView* contentViewStackView() const { return m_stack; }
    Label* titleLabel() const { return m_title; }
    LayerView* titleLabelContainerView() const { return m_pill; }
    QWidget* trailingSeparatorLineView() const { return m_separator; }

    virtual void configure(const QString& title, bool isSelected, bool showsTrailingSeparator);

private:
    QWidget* m_contentContainer;
    StackView* m_stack;
    Label* m_title;
    LayerView* m_pill;
    QWidget* m_separator;
};

} // namespace ornivel
