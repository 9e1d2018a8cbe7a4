/*
 * Builds one tab from a stack that holds a rounded pill around the title, followed by a thin
 * separator line. The constructor fixes the geometry once, and configure() then changes only the
 * title, colours, separator visibility and accessibility state, so a reused cell needs just
 * another configure() call. The widths set here must add up to kExtraWidth, because the strip
 * sizes a cell as title width plus that constant.
 */
#include "ui/views/TabbedCollectionViewCell.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/views/StackView.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ornivel {

namespace {

constexpr int kSeparatorHeight = 20;

// The line itself: a plain widget that paints its palette colour.
class SeparatorLine : public QWidget {
public:
    explicit SeparatorLine(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Looked up on each paint, so the line holds no colour of its own; a faint black stands in
        // when the style has none.
        const Color color = UIColor::outlineNonActive().value_or(Color(QColor(0, 0, 0, 40)));
        QPainter(this).fillRect(rect(), color.resolved(this));
    }
};

} // namespace

QFont TabbedCollectionViewCell::titleFont()
{
    return Typography::font(FontFace::SemiBold, 16);
}

TabbedCollectionViewCell::TabbedCollectionViewCell(QWidget* parent)
    : CollectionViewCell(parent)
    , m_contentContainer(new QWidget(this))
    , m_stack(new StackView(StackView::Axis::Horizontal, m_contentContainer))
    , m_title(new Label(m_contentContainer))
    , m_pill(new LayerView(m_contentContainer))
    , m_separator(new SeparatorLine(m_contentContainer))
{
    m_contentContainer->setObjectName(QStringLiteral("contentContainerView"));
    m_stack->setObjectName(QStringLiteral("contentViewStackView"));
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_pill->setObjectName(QStringLiteral("titleLabelContainerView"));
    m_separator->setObjectName(QStringLiteral("trailingSeparatorLineView"));

    auto* cellLayout = new QVBoxLayout(this);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    cellLayout->addWidget(m_contentContainer);
    auto* containerLayout = new QVBoxLayout(m_contentContainer);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->addWidget(m_stack);

    // Inside a collection the inherited role would be Text; the label colours WindowText.
    m_title->setForegroundRole(QPalette::WindowText);
    m_title->setFont(titleFont());
    m_title->setAlignment(Qt::AlignCenter);
    auto* pillLayout = new QHBoxLayout(m_pill);
    pillLayout->setContentsMargins(kPillPadding, 0, kPillPadding, 0);
    pillLayout->addWidget(m_title);
    m_pill->setFixedHeight(int(kHeight));
    // Half the height, 40 / 2 = 20, turns the pill's ends into semicircles.
    m_pill->layer().setCornerRadius(kHeight / 2);
    // Expanding lets the pill take whatever width the fixed-size separator and the gaps leave.
    m_pill->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_separator->setFixedSize(1, kSeparatorHeight);
    QSizePolicy keepRoom = m_separator->sizePolicy();
    // Without this a hidden separator would give up its room and the pill would grow wider than on
    // tabs that show the line.
    keepRoom.setRetainSizeWhenHidden(true);
    m_separator->setSizePolicy(keepRoom);

    m_stack->setAlignment(StackView::Alignment::Center);
    m_stack->setSpacing(kSeparatorGap);
    // With this margin the extra width adds up: 16 + 16 of pill padding, 8 of spacing, 1 of line
    // and 8 here make 49.
    m_stack->setLayoutMargins(QMargins(0, 0, kSeparatorGap, 0));
    m_stack->addArrangedSubview(m_pill);
    m_stack->addArrangedSubview(m_separator);

    // Starts the cell as an empty, unselected tab. It comes last because configure() uses the
    // widgets set up above; during construction the call runs this class's version, not a
    // subclass's override.
    configure(QString(), false, false);
}

// Sets every state-dependent property on each call, for both the selected and unselected case, so
// nothing from the cell's previous tab remains.
void TabbedCollectionViewCell::configure(const QString& title, bool isSelected, bool showsTrailingSeparator)
{
    Accessibility::setRole(this, Accessibility::Role::PageTab);
    Accessibility::setSelected(this, isSelected);
    m_title->setText(title);
    m_separator->setHidden(!showsTrailingSeparator);
    const auto text = isSelected ? UIColor::onPrimary() : UIColor::onSurface();
    const auto fill = isSelected ? UIColor::primary() : UIColor::surfaceContainerLow();
    m_title->setTextColor(text.value_or(Color()));
    m_pill->layer().setBackgroundColor(fill.value_or(Color()));
}

} // namespace ornivel
