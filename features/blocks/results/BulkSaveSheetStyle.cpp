/*
 * Builds the shared parts of the bulk-save sheets, so that the sheets differ only in content. A
 * sheet starts with makeRoot, which yields the root and its column, then creates labels and
 * buttons with that root as parent and adds them to the column itself. The three kinds of button
 * share one private base for font, height and shape and add only their own colours.
 */
#include "features/blocks/results/BulkSaveSheetStyle.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QBoxLayout>

namespace ornivel::BulkSaveSheetStyle {

namespace {
constexpr int kButtonHeight = 48;

Button* makeButton(const QString& title, QWidget* parent)
{
    auto* button = new Button(title, parent);
    button->setFont(Typography::font(FontFace::SemiBold, 16));
    button->setFixedHeight(kButtonHeight);
    // Half the height, 48 / 2.0 = 24, rounds the ends into full semicircles.
    button->setCornerRadius(kButtonHeight / 2.0);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

// The root has no parent, so the caller must take ownership, as a controller does by passing it to
// setView. Whatever layout pointed to before is overwritten.
LayerView* makeRoot(const QString& objectName, QVBoxLayout*& layout)
{
    auto* root = new LayerView;
    root->setObjectName(objectName);
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    // Constructed with the root, the column is installed as its layout and deleted with it.
    layout = new QVBoxLayout(root);
    layout->setContentsMargins(24, 28, 24, 24);
    layout->setSpacing(12);
    return root;
}

Label* makeHeading(const QString& text, QWidget* parent)
{
    auto* label = new Label(text, parent);
    label->setFont(Typography::font(FontFace::Bold, 20));
    label->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    label->setNumberOfLines(0);
    return label;
}

Label* makeBody(const QString& text, QWidget* parent)
{
    auto* label = new Label(text, parent);
    label->setFont(Typography::font(FontFace::Regular, 15));
    label->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    label->setNumberOfLines(0);
    return label;
}

Button* makePrimaryButton(const QString& title, QWidget* parent)
{
    Button* button = makeButton(title, parent);
    button->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    button->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    return button;
}

Button* makeSecondaryButton(const QString& title, QWidget* parent)
{
    Button* button = makeButton(title, parent);
    button->setBorder(1, UIColor::orNeutral(UIColor::outlineNonActive()));
    button->setTitleColor(UIColor::orNeutral(UIColor::onSurface()));
    return button;
}

// Sets neither fill nor border; only the title colour is added to the shared base.
Button* makeTextButton(const QString& title, QWidget* parent)
{
    Button* button = makeButton(title, parent);
    button->setTitleColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    return button;
}

} // namespace ornivel::BulkSaveSheetStyle
