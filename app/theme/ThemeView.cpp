/*
 * Shows one selectable theme card: a picture above a check mark and a name, inside a rounded
 * border. The widgets come from makeNibContent() by way of the nib loader, and
 * loadContentFromNib() then finds them by object name, so the names in the two functions must
 * agree. A part that is not found stays null, and the methods using it skip it. Selection is a
 * flag that updateSelectionStyle() turns into colours, image and accessibility state, while
 * fitNameRow() adapts the name row to the card's width.
 */
#include "app/theme/ThemeView.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/Appearance.h"
#include "platform/kit/base/Color.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "ui/style/Typography.h"
#include "ui/style/ViewNib.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

namespace {

// A name missing from the colour assets gives grey.
Color named(const char* name)
{
    return Color::named(QString::fromLatin1(name)).value_or(Color(Qt::gray));
}

} // namespace

// The content is loaded first, because the styling works on the parts found there.
ThemeView::ThemeView(QWidget* parent) : QWidget(parent)
{
    loadContentFromNib();
    updateSelectionStyle();
}

void ThemeView::loadContentFromNib()
{
    QWidget* content = ornivel::loadContentFromNib(this, QStringLiteral("ThemeView"), this);
    if (!content) return;
    // findChild() searches descendants and not the object itself, so the content widget is tested
    // by name first.
    m_contentView = content->objectName() == QLatin1String("contentView") ? content : content->findChild<QWidget*>(QStringLiteral("contentView"));
    m_checkBoxImageView = content->findChild<ImageView*>(QStringLiteral("checkBoxImageView"));
    m_nameLabel = content->findChild<Label*>(QStringLiteral("nameLabel"));
    m_headerImageView = content->findChild<ImageView*>(QStringLiteral("headerImageView"));
    m_nameRow = content->findChild<QBoxLayout*>(QStringLiteral("nameRow"));
    // The filter reports the content view's own resizes, since its width and not this widget's
    // decides how the name row fits.
    if (m_contentView) m_contentView->installEventFilter(this);
}

// Compares the width inside the margins with what the row needs on one line. With margins of 8 on
// both sides, a card 120 wide leaves 104; the check mark takes 20, the spacing 6 and the reserve
// 1, so a name up to 77 wide stays beside the mark and one of 78 goes under it.
void ThemeView::fitNameRow()
{
    if (!m_nameRow || !m_nameLabel || !m_checkBoxImageView || !m_contentView || !m_contentView->layout()) return;
    // The name stands beside the check mark while it fits there whole, under it in a narrow card.
    const QMargins margins = m_contentView->layout()->contentsMargins();
    const int room = m_contentView->width() - margins.left() - margins.right();
    const int wanted = m_checkBoxImageView->width() + m_nameRow->spacing()
                       + m_nameLabel->fontMetrics().horizontalAdvance(m_nameLabel->text()) + 1;
    const auto direction = wanted <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Set just on a change, so that a resize which keeps the direction does not disturb the layout
    // again.
    if (m_nameRow->direction() != direction) m_nameRow->setDirection(direction);
}

bool ThemeView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_contentView && event->type() == QEvent::Resize) fitNameRow();
    // The event is passed on, so the content view still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

QWidget* ThemeView::makeNibContent(QWidget* owner)
{
    auto* content = new QWidget(owner);
    content->setObjectName(QStringLiteral("contentView"));
    auto& layer = LayerHost::of(content).frontLayer();
    layer.setCornerRadius(kCornerRadius);
    // Both layers get the same radius, so the corners behind the content follow the border drawn
    // on the front layer.
    LayerHost::of(content).backLayer().setCornerRadius(kCornerRadius);

    auto* header = new ImageView(content);
    header->setObjectName(QStringLiteral("headerImageView"));
    header->setContentMode(ContentMode::ScaleAspectFit);
    // The picture gives way in a short sheet (half of a short window), so the name below it stays clear.
    header->setMinimumSize(60, 40);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* check = new ImageView(content);
    check->setObjectName(QStringLiteral("checkBoxImageView"));
    check->setFixedSize(20, 20);

    auto* name = new Label(content);
    name->setObjectName(QStringLiteral("nameLabel"));
    name->setFont(Typography::font(FontFace::SemiBold, 15));

    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("nameRow"));
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The stretches at both ends keep the check mark and name centred as a pair.
    row->addStretch();
    row->addWidget(check, 0, Qt::AlignCenter);
    row->addWidget(name, 0, Qt::AlignCenter);
    row->addStretch();

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 12, 8, 12);
    column->setSpacing(10);
    // The picture has the column's sole stretch factor, so spare height goes to it and not to the
    // name row.
    column->addWidget(header, 1);
    column->addLayout(row);
    return content;
}

void ThemeView::setHeaderImage(const Image& image)
{
    m_headerImage = image;
    if (m_headerImageView) m_headerImageView->setImage(image);
}

// An absent name is kept as absent in m_name and shown as empty text. The row is fitted again
// because the text's width has changed without a resize.
void ThemeView::setName(const std::optional<QString>& name)
{
    m_name = name;
    if (m_nameLabel) m_nameLabel->setText(name.value_or(QString()));
    fitNameRow();
}

// Brings the card's look and its accessibility state in line with m_isSelected. It can be repeated
// at will, since it sets each property outright and adds nothing up.
void ThemeView::updateSelectionStyle()
{
    Accessibility::setRole(this, Accessibility::Role::RadioButton);
    Accessibility::setSelected(this, m_isSelected);
    const Color accent = named(m_isSelected ? "Primary" : "OutlineNonActive");
    if (m_contentView) {
        Layer& border = LayerHost::of(m_contentView).frontLayer();
        border.setBorderWidth(kBorderWidth);
        border.setBorderColor(accent);
    }
    if (m_nameLabel) m_nameLabel->setTextColor(named(m_isSelected ? "Primary" : "OnSurfaceVariant1"));
    if (m_checkBoxImageView) {
        if (m_isSelected) {
            m_checkBoxImageView->setImage(ImageAssets::named(QStringLiteral("tickCirclePurple")));
            // The tick keeps the colours of its picture, while the idle mark below is a template
            // coloured by the tint. The mode is set in both branches because the same view
            // switches between them.
            m_checkBoxImageView->setRenderingMode(ImageRenderingMode::Original);
        } else {
            m_checkBoxImageView->setImage(ImageAssets::named(QStringLiteral("checkIdle")));
            m_checkBoxImageView->setRenderingMode(ImageRenderingMode::Template);
            m_checkBoxImageView->setTintColor(named("OnSurfaceVariant1"));
        }
    }
}

bool ThemeView::event(QEvent* event)
{
    // The named colours are looked up when the style is applied, so a change between light and
    // dark has to apply it again.
    if (event->type() == Appearance::traitChangeEventType()) updateSelectionStyle();
    return QWidget::event(event);
}

Label* ThemeView::nameLabel() const
{
    return m_nameLabel;
}

ImageView* ThemeView::checkBoxImageView() const
{
    return m_checkBoxImageView;
}

ImageView* ThemeView::headerImageView() const
{
    return m_headerImageView;
}

} // namespace ornivel
