/*
 * Fills a screen's navigation item with a title, a Cancel button, an info button and a download
 * icon. The add methods create the widget, wrap it in a bar button item and store the caller's
 * closure; a tap comes back to a didTap method, which runs the closure stored at that time. The
 * public pointers to the info button and the download view double as the record that the item
 * already exists.
 */
#include "ui/dialogs/BaseViewController.h"

#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/dialogs/IconViews.h"
#include "ui/dialogs/QuestionInfoButton.h"
#include "ui/dialogs/ViewControllerEmbedding.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

namespace ornivel {

BaseViewController::BaseViewController(QString nibName) : ViewController(std::move(nibName)) {}

void BaseViewController::setNavigationTitle(const QString& title, const Color& color, const QFont& font)
{
    auto* label = new Label(title);
    label->setObjectName(QStringLiteral("navigationTitleLabel"));
    label->setTextColor(color);
    label->setFont(font);
    // Sized last, because the size depends on both the text and the font.
    label->adjustSize();
    navigationItem()->setTitleView(label);
}

Button* BaseViewController::addCancelBarButton()
{
    auto* button = new Button(QStringLiteral("Cancel"));
    button->setObjectName(QStringLiteral("cancelBarButton"));
    button->setTitleColor(UIColor::requiredNamedColor(QStringLiteral("OnSurfaceVariant1")));
    button->setFont(Typography::font(FontFace::Medium, 16));
    button->setCursor(Qt::PointingHandCursor);
    // Setting the left item replaces what was there, so add a left info button after this call,
    // not before it.
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(button));
    return button;
}

// Returns true just when it made a new button, which tells the caller to place it. Left and right
// share the one button: after addLeftInfoButton, addRightInfoButton does nothing and its closure
// is discarded.
bool BaseViewController::makeInfoButton(std::function<void()> completion)
{
    // The QPointer turns null when the button is destroyed, so a new one can be made after that.
    if (questionInfoView) return false;
    questionInfoView = makeQuestionInfoButton();
    // The click leads to the method, not to the closure itself, so assigning infoCompletion later
    // takes effect at the next tap.
    connect(questionInfoView, &Button::clicked, this, &BaseViewController::didTapOnInfoButton);
    infoCompletion = std::move(completion);
    return true;
}

void BaseViewController::addLeftInfoButton(std::function<void()> completion)
{
    if (makeInfoButton(std::move(completion)))
        appendLeftBarButtonItem(*this, std::make_shared<BarButtonItem>(questionInfoView.data()));
}

void BaseViewController::addRightInfoButton(std::function<void()> completion)
{
    if (makeInfoButton(std::move(completion)))
        appendRightBarButtonItem(*this, std::make_shared<BarButtonItem>(questionInfoView.data()));
}

void BaseViewController::addDownloadButton(std::function<void()> completion)
{
    // The same rule as for the info button: while the view exists, a further call leaves both the
    // item and its closure as they are.
    if (downloadView) return;
    downloadView = makeDownloadIconView();
    downloadView->setCursor(Qt::PointingHandCursor);
    downloadCompletion = std::move(completion);
    auto item = std::make_shared<BarButtonItem>(downloadView.data());
    // The icon is handled as a plain widget, so a recogniser supplies the tap; as the view's child
    // it goes with the view.
    auto* tap = new TapGestureRecognizer(downloadView);
    tap->addAction([this](GestureRecognizer&) { didTapOnDownloadButton(); });
    appendRightBarButtonItem(*this, item);
}

void BaseViewController::didTapOnInfoButton()
{
    // Calling an empty std::function throws, so a button without a closure has to stop here.
    if (infoCompletion) infoCompletion();
}

void BaseViewController::didTapOnDownloadButton()
{
    if (downloadCompletion) downloadCompletion();
}

void BaseViewController::didTapCancelForDismiss()
{
    dismiss(true);
}

// Each call makes a new button with no parent and no click handler; makeInfoButton adds the
// connection.
Button* BaseViewController::makeQuestionInfoButton()
{
    auto* button = new QuestionInfoButton;
    button->setObjectName(QStringLiteral("questionInfoButton"));
    // An icon alone: named for what it is for, the how-to videos.
    button->setAccessibleName(localized(QStringLiteral("Tutorials")));
    button->setImage(ImageAssets::named(QStringLiteral("playCricle")));
    // The palette colour, following the appearance.
    button->setImageRenderingMode(ImageRenderingMode::Template);
    button->setTintColor(UIColor::requiredNamedColor(QStringLiteral("OnSurface")));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace ornivel
