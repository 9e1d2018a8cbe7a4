// The shared controls together on one screen, in light and dark, for a person to look at.
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "tests/ui/controls/ControlHost.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/Window.h"
#include "ui/controls/ApplyButtonView.h"
#include "ui/controls/ButtonIconRight.h"
#include "ui/controls/CancelButton.h"
#include "ui/controls/DesignableUITextField.h"
#include "ui/controls/ExpandableDescriptionComponentView.h"
#include "ui/controls/FeatureNotAvailableLabelView.h"
#include "ui/controls/ImageLabelView.h"
#include "ui/controls/NsfwCapsuleView.h"
#include "ui/controls/SaveButtonView.h"
#include "ui/controls/SearchExpandableComponentView.h"
#include "ui/controls/SliderWithLabel.h"
#include "ui/controls/SpinnerView.h"
#include "ui/controls/Toast.h"
#include "ui/controls/VerticalButton.h"
#include "ui/controls/checkBoxView.h"
#include "ui/style/UIColor.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>

using namespace ornivel;
using namespace ornivel::test;

// Builds one tall screen of shared controls, puts it in a kit window and keeps one picture of it
// per appearance for a person to judge. The builder lambda creates the controls, sets their texts,
// images and states, and hands three pointers back through captured locals. After the window is
// shown, a toast is laid over the screen and the whole window is captured. The few assertions
// cover only whether the picture was kept and whether the two expandable controls ended in the
// states they were put in.
TEST(ControlsGallery, ScreenshotsInLightAndDark)
{
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        // Scope, host and pointers are made anew in each pass, so the dark picture starts from
        // freshly built controls and not from those the light pass left behind.
        KitScope scope;
        QWidget* screen = nullptr;
        SearchExpandableComponentView* search = nullptr;
        ExpandableDescriptionComponentView* row = nullptr;
        // The lambda captures by reference and fills screen, search and row. They are null until
        // the host has run it, so they are used only after scope.show below.
        auto host = std::make_shared<ControlHost>([&](QWidget* view, QVBoxLayout* layout) {
            screen = view;
            layout->setContentsMargins(16, 8, 16, 16);
            layout->setSpacing(10);
            search = new SearchExpandableComponentView(view);
            search->titleLabel()->setText("Select Model");
            layout->addWidget(search);
            auto* expanded = new SearchExpandableComponentView(view);
            expanded->titleLabel()->setText("Select Style");
            // This second selector is opened while the first one stays as built, so one picture
            // shows the closed and the open form together.
            expanded->expand();
            layout->addWidget(expanded);

            row = new ExpandableDescriptionComponentView(view);
            row->titleLabel()->setText("Guidance scale");
            row->descriptionLabel()->setText("How closely the picture follows your prompt. Higher values follow it more strictly.");
            // The handlers are called directly, without a pointer event. One call opens the row so
            // that its long description is drawn, the other puts the pin in its tapped state.
            row->didTapExpand();
            row->didTapPinButton();
            layout->addWidget(row);

            auto* checks = new QHBoxLayout;
            // One pass makes a ticked box and the other an unticked one, each with its own
            // caption, so both drawings stand side by side.
            for (bool selected : {true, false}) {
                auto* box = new checkBoxView(view);
                box->setLocalizedText(selected ? "Too slow" : "Not relevant");
                box->setIsSelected(selected);
                checks->addWidget(box);
            }
            layout->addLayout(checks);

            auto* buttons = new QHBoxLayout;
            auto* vertical = new VerticalButton("Tools", view);
            vertical->setImage(ImageAssets::named("generateSparkle"));
            // The template mode and the tint belong together: the icon is to take the same
            // onSurface colour as the title and so follow the appearance.
            vertical->setImageRenderingMode(ImageRenderingMode::Template);
            vertical->setTintColor(UIColor::onSurface().value());
            vertical->setTitleColor(UIColor::onSurface().value());
            vertical->setPadding(6);
            buttons->addWidget(vertical);
            auto* right = new ButtonIconRight("Model", view);
            right->setImage(ImageAssets::named("chevron.down.custom"));
            right->setImageRenderingMode(ImageRenderingMode::Template);
            right->setTintColor(UIColor::onSurface().value());
            right->setTitleColor(UIColor::onSurface().value());
            buttons->addWidget(right);
            buttons->addWidget(new CancelButton(view));
            auto* spinner = new SpinnerView(view);
            spinner->setFixedSize(28, 28);
            buttons->addWidget(spinner);
            layout->addLayout(buttons);

            auto* slider = new SliderWithLabel(view);
            slider->setRange(1, 20);
            // The fraction is deliberate input for a control that writes whole numbers. No drag
            // runs here, so the bubble with the number stays hidden in the picture.
            slider->setValue(7.9f);
            layout->addSpacing(30);
            layout->addWidget(slider);

            auto* field = new DesignableUITextField(view);
            field->setPlaceholderText("Seed");
            field->setLeftImage(ImageAssets::named("searchIcon"));
            field->setColor(UIColor::onSurfaceVariant1().value());
            field->setLeftPadding(4);
            layout->addWidget(field);

            auto* imageLabel = new ImageLabelView(view);
            imageLabel->leadingImageView()->setImage(ImageAssets::named("saveIcon"));
            imageLabel->leadingImageView()->setRenderingMode(ImageRenderingMode::Template);
            imageLabel->leadingImageView()->setTintColor(UIColor::onSurface().value());
            imageLabel->titleLabel()->setText("Saved to your gallery");
            layout->addWidget(imageLabel);
            auto* notAvailable = new FeatureNotAvailableLabelView(view);
            notAvailable->setTitleText(QString("This feature is only supported with the v4.1 model."));
            layout->addWidget(notAvailable);
            auto* capsule = new NsfwCapsuleView(view);
            capsule->setImage(ImageAssets::named("warningIcon"));
            capsule->setText(QString("NSFW content blocked"));
            layout->addWidget(capsule, 0, Qt::AlignHCenter);
            auto* actions = new QHBoxLayout;
            actions->addWidget(new SaveButtonView(view));
            actions->addWidget(new ApplyButtonView(view));
            layout->addLayout(actions);
        });
        // The style is set before the window is shown, so the controls appear in the wanted
        // appearance from the start.
        scope.window().setOverrideUserInterfaceStyle(style);
        scope.show(host);
        // The toast needs the widget that the builder stored in screen, so it comes after show,
        // and it must come before the capture to be in the picture.
        Toast::showToast(screen, "Prompt copied", UIColor::surface().value(), QFont(), UIColor::onSurface().value(), 2);
        const QImage shot = KitDriver::screenshot(&scope.window());
        // Each appearance has its own name, so the two pictures are told apart. EXPECT lets the
        // state checks below run even when keeping the picture fails.
        EXPECT_TRUE(Screenshots::keep(shot, &scope.window(), style == UserInterfaceStyle::Dark ? "controls_dark" : "controls_light", "Select Model"));
        // A single didTapExpand must leave the row open, while the first selector, which nothing
        // opened, must still be closed.
        EXPECT_TRUE(row->isExpanded());
        EXPECT_FALSE(search->isExpanded());
    }
}
