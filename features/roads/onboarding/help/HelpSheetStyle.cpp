/*
 * Makes the parts the sheets share: a root with its column, a header line and option rows. A sheet
 * calls makeRoot first, hands the column and the root to addHeader, then makes its rows and adds
 * them to the column itself. A row gets its look in two steps: size and background in makeRow,
 * then texts, icon and rounding in styleRow.
 */
#include "features/roads/onboarding/help/HelpSheetStyle.h"

#include "platform/kit/focus/ArrowFocus.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "ui/controls/CloseIconButton.h"
#include "ui/controls/ImageLabelView.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

// column must point to a variable, since it is written without a check. The root comes back
// without a parent, for the caller to place.
QWidget* HelpSheetStyle::makeRoot(QBoxLayout** column)
{
    auto* root = new LayerView;
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    // A sheet of rows: the arrows go between them.
    ArrowFocus::markList(root);
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(20, 24, 20, 24);
    layout->setSpacing(12);
    *column = layout;
    return root;
}

Button* HelpSheetStyle::makeCloseButton(QWidget* parent, const QString& objectName)
{
    auto* close = new CloseIconButton(parent, {.side = 40});
    close->setObjectName(objectName);
    close->setContentInsets(QMargins(8, 8, 8, 8));
    return close;
}

Button* HelpSheetStyle::addHeader(QBoxLayout* column, QWidget* parent, const QString& titleKey, const QString& closeObjectName)
{
    auto* title = new Label(localized(titleKey), parent);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setFont(Typography::font(FontFace::Bold, 20));
    title->setTextColor(UIColor::orNeutral(UIColor::onSurface()));

    Button* close = makeCloseButton(parent, closeObjectName);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 8);
    // The stretch gives the title the spare width, which holds the cross at the far end of the
    // line.
    header->addWidget(title, 1);
    header->addWidget(close);
    column->addLayout(header);
    return close;
}

ImageLabelView* HelpSheetStyle::makeRow(QWidget* parent, const QString& objectName)
{
    auto* row = new ImageLabelView(parent);
    row->setObjectName(objectName);
    row->setFixedHeight(kRowHeight);
    row->setCursor(Qt::PointingHandCursor);
    row->layout()->setContentsMargins(16, 0, 16, 0);
    LayerHost::of(row).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    return row;
}

void HelpSheetStyle::styleRow(ImageLabelView* row, const QString& titleKey, const QString& iconName)
{
    // Sheets pass guarded pointers, which turn null once the row is destroyed.
    if (!row) return;
    row->titleLabel()->setText(localized(titleKey));
    row->titleLabel()->setFont(Typography::font(FontFace::Medium, 16));
    ImageView* icon = row->leadingImageView();
    icon->setFixedSize(24, 24);
    icon->setImage(ImageAssets::named(iconName));
    icon->setRenderingMode(ImageRenderingMode::Template);
    icon->setTintColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    Layer& card = LayerHost::of(row).backLayer();
    // A radius of 20 on a height of 56 leaves 56 - 2 * 20 = 16 straight at each side, so the card
    // is a rounded box and not a capsule.
    card.setCornerRadius(kRowCornerRadius);
    card.setMasksToBounds(true);
}

} // namespace ornivel
