/*
 * Builds a medium page sheet that explains variation settings and, once it has gone from the
 * screen, records that it was seen and runs the continuation its delegate supplies. Both buttons
 * do no more than dismiss, so what follows hangs on viewDidDisappear and not on which of them was
 * used. loadView creates the widgets and viewDidLoad adds the tap to the Cancel label.
 */
#include "features/blocks/results/VariateSettingsOnboardingViewController.h"

#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "features/blocks/results/BulkSaveSheetStyle.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

VariateSettingsOnboardingViewController::VariateSettingsOnboardingViewController()
    : ViewController(QStringLiteral("VariateSettingsOnboardingViewController"))
{
}

std::shared_ptr<VariateSettingsOnboardingViewController> VariateSettingsOnboardingViewController::instantiate(
    VariateSettingsOnboardingViewControllerDelegate* delegate)
{
    auto sheet = std::make_shared<VariateSettingsOnboardingViewController>();
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    // Detents and grabber are set only when there is a sheet presentation to take them; the modal
    // style is chosen first, as it decides how the screen is presented.
    if (SheetPresentationController* presentation = sheet->sheetPresentationController()) {
        presentation->setDetents({SheetDetent::medium()});
        presentation->setPrefersGrabberVisible(true);
    }
    sheet->delegate.reset(delegate);
    return sheet;
}

void VariateSettingsOnboardingViewController::loadView()
{
    // makeRoot fills in column, the layout that receives the widgets below, so it has to run
    // before any of them is added.
    QVBoxLayout* column = nullptr;
    LayerView* root = BulkSaveSheetStyle::makeRoot(QStringLiteral("variateSettingsOnboardingView"), column);
    auto* icon = new ImageView(ImageAssets::named(QStringLiteral("Reload")), root);
    icon->setObjectName(QStringLiteral("variateIconImageView"));
    icon->setFixedSize(40, 40);
    icon->setContentMode(ContentMode::ScaleAspectFit);
    icon->setRenderingMode(ImageRenderingMode::Template);
    icon->setTintColor(UIColor::orNeutral(UIColor::primary()));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(BulkSaveSheetStyle::makeHeading(localized(QStringLiteral("Make your variations your own")), root));
    column->addWidget(BulkSaveSheetStyle::makeBody(
        localized(QStringLiteral("Click Variate for a new take on the selected image. Right-click Variate to change the "
                                 "prompt, the negative prompt and how far the new image may move from the original.")),
        root));
    // The stretch takes the spare height and so keeps both buttons at the bottom of the sheet.
    column->addStretch();
    m_gotIt = BulkSaveSheetStyle::makePrimaryButton(localized(QStringLiteral("Got it")), root);
    m_gotIt->setObjectName(QStringLiteral("gotItButton"));
    // With this as the context object, Qt drops the connection when the controller is destroyed,
    // so the captured pointer is not used after that.
    connect(m_gotIt, &Button::clicked, this, [this] { didTapGotIt(); });
    column->addWidget(m_gotIt);
    m_cancelLabel = new Label(localized(QStringLiteral("Cancel")), root);
    m_cancelLabel->setObjectName(QStringLiteral("cancelLabel"));
    m_cancelLabel->setAlignment(Qt::AlignCenter);
    m_cancelLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_cancelLabel->setCursor(Qt::PointingHandCursor);
    m_cancelLabel->setMinimumHeight(36);
    column->addWidget(m_cancelLabel);
    setView(root);
}

void VariateSettingsOnboardingViewController::viewDidLoad()
{
    auto* tap = new TapGestureRecognizer(m_cancelLabel);
    tap->addAction([this](GestureRecognizer&) { didTapCancel(); });
}

// view() is called for its effect: it makes sure the view is loaded, as the label pointer stays
// null until loadView has run.
Label* VariateSettingsOnboardingViewController::cancelLabel() { view(); return m_cancelLabel; }
Button* VariateSettingsOnboardingViewController::gotItButton() { view(); return m_gotIt; }

void VariateSettingsOnboardingViewController::didTapGotIt()
{
    dismiss(true);
}

void VariateSettingsOnboardingViewController::didTapCancel()
{
    dismiss(true);
}

void VariateSettingsOnboardingViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    // The flag is stored before the continuation runs, so if that leads back into the variation
    // flow, the explanation already counts as seen.
    StandardDefaults::shared().setBool(QString::fromLatin1(UserDefaultsKeys::hasSeenVariateCustomizationOnboarding), true);
    // The handler is held in a local while it runs, so it stays alive even if the owner replaces
    // its own meanwhile. Without a delegate, or with an empty handler, nothing follows.
    if (auto* owner = delegate.get())
        if (const std::function<void()> next = owner->variateOnboardingDisappearCompletionHandler()) next();
}

} // namespace ornivel
