/*
 * Builds a rounded tab with an icon and a title and recolours it by selection. configure() sets
 * the content and ends in the unselected look, so a selected look has to be applied after it. Both
 * looks go through applyStyle(), which reads albumbName to decide how the icon is coloured, so the
 * name must be set before the style.
 */
#include "features/roads/sources/photolab/AlbumCell.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QFontMetricsF>
#include <QHBoxLayout>

namespace ornivel {

namespace {
constexpr int kIconSize = 20;
constexpr int kPadding = 14;
constexpr int kGap = 6;
const QString kKeepsItsColours = QStringLiteral("Google");

QFont titleFont() { return Typography::font(FontFace::Medium, 14); }
} // namespace

AlbumCell::AlbumCell(QWidget* parent)
    : CollectionViewCell(parent), m_backView(new LayerView(this)), m_imageView(new ImageView(m_backView)),
      m_name(new Label(m_backView))
{
    m_backView->setObjectName(QStringLiteral("backView"));
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_name->setObjectName(QStringLiteral("name"));
    // Half of the height, 20 for a kHeight of 40, rounds the ends fully when the cell is laid out
    // at that height.
    m_backView->layer().setCornerRadius(kHeight / 2.0);
    m_imageView->setFixedSize(kIconSize, kIconSize);
    m_imageView->setContentMode(ContentMode::ScaleAspectFit);
    m_name->setFont(titleFont());
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_backView);
    auto* row = new QHBoxLayout(m_backView);
    row->setContentsMargins(kPadding, 0, kPadding, 0);
    row->setSpacing(kGap);
    row->addStretch(1);
    row->addWidget(m_imageView);
    row->addWidget(m_name);
    row->addStretch(1);
    // The back covers the whole cell. With this set, mouse events pass through it and its children
    // to the cell.
    m_backView->setAttribute(Qt::WA_TransparentForMouseEvents);
    Accessibility::setRole(this, Accessibility::Role::PageTab);
}

double AlbumCell::width(const QString& title)
{
    // The fixed parts are 14 * 2 + 20 + 6 = 54, and 2 more are added to the measured text, so a
    // title 50 wide gives 106. Room for the icon is counted even when configure() hides it.
    return kPadding * 2 + kIconSize + kGap + QFontMetricsF(titleFont()).horizontalAdvance(title) + 2;
}

void AlbumCell::configure(const QString& name)
{
    albumbName = name;
    const Image icon = ImageAssets::named(name);
    m_imageView->setImage(icon);
    // A name without a matching image shows the title alone, centred by the stretches at both ends
    // of the row.
    m_imageView->setVisible(!icon.isNull());
    m_name->setText(name);
    setAccessibleName(name);
    applyUnselectedStyle();
}

void AlbumCell::applySelectedStyle()
{
    Accessibility::setSelected(this, true);
    applyStyle(QStringLiteral("Primary"), QStringLiteral("OnPrimary"));
}

void AlbumCell::applyUnselectedStyle()
{
    Accessibility::setSelected(this, false);
    applyStyle(QStringLiteral("SurfaceContainerLow"), QStringLiteral("OnSurfaceVariant1"));
}

void AlbumCell::applyStyle(const QString& back, const QString& text)
{
    m_backView->layer().setBackgroundColor(UIColor::requiredNamedColor(back));
    const Color textColor = UIColor::requiredNamedColor(text);
    m_name->setTextColor(textColor);
    // The web search's icon keeps its own colours; the others follow the text.
    if (albumbName == kKeepsItsColours) {
        m_imageView->setRenderingMode(ImageRenderingMode::Original);
        return;
    }
    m_imageView->setRenderingMode(ImageRenderingMode::Template);
    m_imageView->setTintColor(textColor);
}

} // namespace ornivel
