/*
 * Draws one mode as a picture with its name at the bottom left and a round tick badge at the top
 * right. The constructor builds the widgets once and leaves the badge hidden; configure() then
 * fills the row for a mode, and markSelected() puts the tick on. configure() has to come first,
 * since it takes off the tick that markSelected() sets. Whether the badge is hidden is the only
 * record this class keeps of being marked.
 */
#include "features/roads/remix/modes/ModeCell.h"

#include "data/records/Mode.h"
#include "features/roads/remix/modes/ModeCatalogue.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/media/ImageLoader.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace ornivel {

ModeCell::ModeCell(QWidget* parent)
    : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None); // no highlight on touch
    auto* grid = new QGridLayout(this);
    // In a row of kHeight 120, the insets of 10 above and below leave 100 for the picture.
    grid->setContentsMargins(16, kRowInset, 16, kRowInset);
    m_modeImage = new ImageView(this);
    m_modeImage->setObjectName(QStringLiteral("modeImage"));
    m_modeImage->setContentMode(ContentMode::ScaleAspectFill);
    m_modeImage->setCornerRadius(16);
    m_modeImage->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHighest()));
    grid->addWidget(m_modeImage, 0, 0);

    auto* labelBackground = new LayerView(this);
    m_labelBackground = labelBackground;
    m_labelBackground->setObjectName(QStringLiteral("labelBackground"));
    labelBackground->layer().setBackgroundColor(Color(QColor(0, 0, 0, 140)));
    labelBackground->layer().setCornerRadius(10);
    auto* labelRow = new QHBoxLayout(m_labelBackground);
    labelRow->setContentsMargins(10, 4, 10, 4);
    m_modeNameLabel = new Label(m_labelBackground);
    m_modeNameLabel->setObjectName(QStringLiteral("modeNameLabel"));
    m_modeNameLabel->setFont(Typography::font(FontFace::SemiBold, 14));
    m_modeNameLabel->setTextColor(Color(Qt::white));
    labelRow->addWidget(m_modeNameLabel);
    // The name and the tick sit inside the picture's rounded corners.
    auto* overlay = new QWidget(this);
    auto* overlayGrid = new QGridLayout(overlay);
    overlayGrid->setContentsMargins(12, 12, 12, 12);
    overlayGrid->addWidget(m_labelBackground, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    // Same grid cell as the picture: the overlay is the later child, so Qt stacks it on top.
    grid->addWidget(overlay, 0, 0);

    auto* status = new LayerView(this);
    m_modeStatusContainer = status;
    m_modeStatusContainer->setObjectName(QStringLiteral("modeStatusContainer"));
    m_modeStatusContainer->setFixedSize(28, 28);
    // Half of the 28 side, which makes the badge a circle; the margins of 6 leave 16 by 16 for the
    // tick.
    status->layer().setCornerRadius(14);
    auto* tickRow = new QHBoxLayout(m_modeStatusContainer);
    tickRow->setContentsMargins(6, 6, 6, 6);
    m_modeStatusImage = new ImageView(m_modeStatusContainer);
    m_modeStatusImage->setObjectName(QStringLiteral("modeStatusImage"));
    tickRow->addWidget(m_modeStatusImage);
    overlayGrid->addWidget(m_modeStatusContainer, 0, 0, Qt::AlignRight | Qt::AlignTop);
    m_modeStatusContainer->hide();
    Accessibility::setRole(this, Accessibility::Role::RadioButton);
}

void ModeCell::configure(const Mode& mode)
{
    // A reused row forgets the tick of its last mode.
    m_modeStatusImage->setImage(Image());
    m_modeStatusContainer->hide();
    Accessibility::setSelected(this, false);
    ImageLoader::shared().setImage(m_modeImage, ModeCatalogue::pictureAddress(mode.images));
    // A mode without a name empties the label, so a reused row does not keep the last mode's name.
    m_modeNameLabel->setText(mode.displayName.value_or(QString()));
}

void ModeCell::markSelected()
{
    // The member is typed as a plain QWidget, but the constructor stores a LayerView in it, which
    // is what makes this cast valid.
    static_cast<LayerView*>(m_modeStatusContainer)->layer().setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    m_modeStatusImage->setImage(ImageAssets::named(QStringLiteral("tickWhiteThin")));
    m_modeStatusImage->setRenderingMode(ImageRenderingMode::Template);
    m_modeStatusImage->setTintColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_modeStatusContainer->show();
    Accessibility::setSelected(this, true);
}

// isHidden() reads the badge's own flag; isVisible() would also be false for a ticked row whose
// window is not showing.
bool ModeCell::isMarkedSelected() const { return !m_modeStatusContainer->isHidden(); }

} // namespace ornivel
