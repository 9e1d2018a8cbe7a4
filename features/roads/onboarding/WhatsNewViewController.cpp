/*
 * Shows one announced feature as a sheet with its video and texts and, when the list holds more, a
 * button that leads to all of them. The constructor chooses the feature and keeps it in
 * newFeature; loadView builds the widgets, and viewDidLoad fills them through setupViews and wires
 * the buttons. Each appearance schedules the video if online. Both buttons close the sheet through
 * dismiss, and viewDidDisappear then releases the video and tells the delegate.
 */
#include "features/roads/onboarding/WhatsNewViewController.h"

#include "data/config/GetNewFeaturesProtocol.h"
#include "data/network/CheckInternet.h"
#include "features/roads/onboarding/FeatureVideoView.h"
#include "features/roads/onboarding/OnboardingStyle.h"
#include "features/roads/onboarding/WhatsNewDateText.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/controls/EnhancedAVPlayer.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/TextStyling.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewStyling.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

// A null argument falls back to the reader of the shared home state; the null test is made before
// the move.
WhatsNewViewController::WhatsNewViewController(std::shared_ptr<GetNewFeaturesProtocol> features)
    : ViewController(QStringLiteral("WhatsNewViewController"))
    , m_features(features ? std::move(features) : HomeViewModel::shared().remoteConfigUseCases.getNewFeature)
{
    // Chosen with the sheet, so that an opener can read it before the sheet is shown.
    loadNewFeature();
}

WhatsNewViewController::~WhatsNewViewController() = default;

// Asks the reader at each call and stores nothing, so two calls may differ. Without a reader or a
// result the list is empty.
QList<NewFeature> WhatsNewViewController::list() const
{
    return m_features ? m_features->execute().value_or(QList<NewFeature>{}) : QList<NewFeature>{};
}

void WhatsNewViewController::loadNewFeature()
{
    const QList<NewFeature> features = list();
    // Cleared first, so a repeated call that finds an empty list does not leave the earlier choice
    // standing.
    newFeature.reset();
    // The first entry marked for app opening wins, even if later ones are marked too. If only the
    // second and third of three are marked, the second is shown; if none is, the first of the list
    // stands in.
    for (const NewFeature& entry : features)
        if (entry.enableUponAppOpen == true) {
            newFeature = entry;
            return;
        }
    if (!features.isEmpty()) newFeature = features.first();
}

// Creates the widgets with empty texts; setupViews uses them unchecked, so it can only run after
// this.
void WhatsNewViewController::loadView()
{
    auto* root = OnboardingStyle::makeBackground();
    root->setObjectName(QStringLiteral("WhatsNewViewController"));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(14);

    auto* top = new QHBoxLayout;
    m_whatsNewLabel = OnboardingStyle::makeHeading(QString(), root);
    m_whatsNewLabel->setObjectName(QStringLiteral("whatsNewLabel"));
    m_whatsNewLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_whatsNewLabel->setFont(Typography::font(FontFace::Bold, 22));
    top->addWidget(m_whatsNewLabel, 1);
    m_cancelButton = OnboardingStyle::makeCloseButton(root);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    top->addWidget(m_cancelButton);
    column->addLayout(top);

    m_videoView = new FeatureVideoView(root);
    m_videoView->setObjectName(QStringLiteral("videoView"));
    m_videoView->setMinimumHeight(220);
    m_videoView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Spare height is shared three to one between the video and the stretch at the bottom, while
    // the minimum of 220 keeps the video from shrinking further on a low screen.
    column->addWidget(m_videoView, 3);

    m_thumbsView = OnboardingStyle::makeCard(root);
    m_thumbsView->setObjectName(QStringLiteral("thumbsView"));
    auto* text = new QVBoxLayout(m_thumbsView);
    text->setContentsMargins(16, 14, 16, 16);
    text->setSpacing(6);
    m_nameLabel = OnboardingStyle::makeHeading(QString(), m_thumbsView);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setAlignment(Qt::AlignLeft);
    m_nameLabel->setFont(Typography::font(FontFace::SemiBold, 18));
    text->addWidget(m_nameLabel);
    m_timeAgoLabel = OnboardingStyle::makeBody(QString(), m_thumbsView);
    m_timeAgoLabel->setObjectName(QStringLiteral("timeAgoLabel"));
    m_timeAgoLabel->setAlignment(Qt::AlignLeft);
    m_timeAgoLabel->setFont(Typography::font(FontFace::Medium, 12));
    text->addWidget(m_timeAgoLabel);
    m_descriptionLabel = OnboardingStyle::makeBody(QString(), m_thumbsView);
    m_descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    m_descriptionLabel->setAlignment(Qt::AlignLeft);
    text->addWidget(m_descriptionLabel);
    column->addWidget(m_thumbsView);
    column->addStretch(1);

    m_seeAllFeaturesBtn = OnboardingStyle::makePrimaryButton(QString(), root);
    m_seeAllFeaturesBtn->setObjectName(QStringLiteral("seeAllFeaturesBtn"));
    column->addWidget(m_seeAllFeaturesBtn);
    setView(root);
}

void WhatsNewViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setupViews();
    connect(m_seeAllFeaturesBtn, &Button::clicked, this, &WhatsNewViewController::seeAllFeaturesTap);
    connect(m_cancelButton, &Button::clicked, this, &WhatsNewViewController::didTapCancel);
}

void WhatsNewViewController::setupViews()
{
    // An empty feature stands in when none was chosen, so the lines below need no check of their
    // own.
    const NewFeature shown = newFeature.value_or(NewFeature{});
    m_videoView->setVideo(FeatureVideoView::assetAddress(shown.videoPath.value_or(QString())));
    m_seeAllFeaturesBtn->setTitle(localized(QStringLiteral("See all new features")));
    m_whatsNewLabel->setText(localized(QStringLiteral("Whats New")));
    m_timeAgoLabel->setText(WhatsNewDateText::line(shown));
    m_nameLabel->setText(shown.featureTitle.value_or(QString()));
    m_descriptionLabel->setText(shown.description.value_or(QString()));
    setLineHeightMultiple(m_descriptionLabel, 1.5);
    m_seeAllFeaturesBtn->setCornerRadius(16);
    // The sheet follows the app's surfaces, so its button takes the palette's primary pair, not the
    // launch screens' fixed accent that glares on the dark sheet.
    m_seeAllFeaturesBtn->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    m_seeAllFeaturesBtn->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    ViewStyling::setRoundRadius(m_thumbsView, 20);
    ViewStyling::setBorderWidth(m_thumbsView, 1);
    // The pale grey of the light look; in dark a grey that does not glare.
    ViewStyling::setBorderColor(m_thumbsView, Color::dynamic(QColor::fromRgbF(0.925f, 0.922f, 0.925f, 1.0f), QColor(0x3A, 0x37, 0x42)));
    // A list of one would only lead to the feature already on the sheet, so the button needs at
    // least two.
    m_seeAllFeaturesBtn->setHidden(list().size() < 2);
    m_videoView->setCornerRadius(12);
    // Looked up at each call, so the answer reflects the connection at that moment and not the one
    // at loading.
    m_videoView->loopsWhen = [] { return CheckInternet::isOnline(); };
    m_videoView->resumesWhen = [] { return CheckInternet::isOnline(); };
    setupVideoPlayer();
}

void WhatsNewViewController::setupVideoPlayer()
{
    // Reads newFeature itself and not the copy in setupViews, so it can be called without it once
    // the view is loaded.
    m_videoView->setThumbnail(FeatureVideoView::assetAddress(newFeature.value_or(NewFeature{}).thumbnail.value_or(QString())));
}

QString WhatsNewViewController::timeAgoText() const
{
    // Gives the wording without bullet or version, such as "3 days ago". A date that is absent or
    // cannot be parsed passes through relative as an empty text, the same as having no feature.
    return newFeature ? WhatsNewDateText::relative(WhatsNewDateText::date(newFeature->uploadDate)) : QString();
}

void WhatsNewViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Started here and not in viewDidLoad, so it happens again each time the sheet comes back on
    // screen.
    playVideoAfterDelay();
}

void WhatsNewViewController::playVideoAfterDelay()
{
    // Offline nothing is scheduled; the next appearance asks again.
    if (!CheckInternet::isOnline()) return;
    m_videoView->playAfter(kAutoplayDelay, {});
}

void WhatsNewViewController::didBecameActive()
{
    m_videoView->didBecameActive();
}

void WhatsNewViewController::seeAllFeaturesTap()
{
    AnalyticalManager::shared().logEventOnce(QStringLiteral("Tap_See_All_Whats_New_Features"));
    // The delegate hears of the tap only when the dismissal is complete, so it can put up the next
    // screen with this sheet out of the way. The lambda holds its own copy of the delegate and
    // does not reach through this object.
    dismiss(true, [delegate = m_delegate] {
        if (delegate) delegate->didTapSeeAllFeatures();
    });
}

void WhatsNewViewController::didTapCancel()
{
    // Nothing is said to the delegate here, because viewDidDisappear reports the closing for this
    // route as well.
    dismiss(true);
}

// Runs after See all too, so the delegate gets whatsNewDidClose in addition to
// didTapSeeAllFeatures.
void WhatsNewViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    m_videoView->release();
    // Kept as the last step: the delegate may let go of the sheet in answer, so no member should
    // be used after this call.
    if (m_delegate) m_delegate->whatsNewDidClose(this);
}

} // namespace ornivel
