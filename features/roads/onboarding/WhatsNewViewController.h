#pragma once

#include "data/records/NewFeature.h"
#include "features/roads/onboarding/WhatsNewBottomSheetDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <memory>
#include <optional>

namespace ornivel {

class Button;
class FeatureVideoView;
class GetNewFeaturesProtocol;
class Label;

// The what's-new sheet: one announced feature with its looping video, and the way to all of them.
class WhatsNewViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr double kAutoplayDelay = 1.0;

    // Reads the list through the shared home state's reader unless given one.
    explicit WhatsNewViewController(std::shared_ptr<GetNewFeaturesProtocol> features = nullptr);
    ~WhatsNewViewController() override;

    WhatsNewBottomSheetDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WhatsNewBottomSheetDelegate* delegate) { m_delegate.reset(delegate); }

    // The entry shown: the first whose enableUponAppOpen is true, else the first of the list.
    std::optional<NewFeature> feature() const { return newFeature; }
    std::optional<NewFeature> newFeature;

    Label* whatsNewLabel() const { return m_whatsNewLabel; }
    QWidget* thumbsView() const { return m_thumbsView; }
    Button* seeAllFeaturesBtn() const { return m_seeAllFeaturesBtn; }
    Button* cancelButton() const { return m_cancelButton; }
    Label* descriptionLabel() const { return m_descriptionLabel; }
    Label* nameLabel() const { return m_nameLabel; }
    Label* timeAgoLabel() const { return m_timeAgoLabel; }
    FeatureVideoView* videoView() const { return m_videoView; }

    virtual void loadNewFeature();
    virtual void setupViews();
    virtual QString timeAgoText() const;
    virtual void setupVideoPlayer();
    virtual void playVideoAfterDelay();
    void seeAllFeaturesTap();
    void didTapCancel();
    void didBecameActive();
    // The old name of the see-all action.
    void didTapSeeAllFeatures() { seeAllFeaturesTap(); }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    QList<NewFeature> list() const;

    std::shared_ptr<GetNewFeaturesProtocol> m_features;
    WeakDelegate<WhatsNewBottomSheetDelegate> m_delegate;
    Label* m_whatsNewLabel = nullptr;
    QWidget* m_thumbsView = nullptr;
    Button* m_seeAllFeaturesBtn = nullptr;
    Button* m_cancelButton = nullptr;
    Label* m_descriptionLabel = nullptr;
    Label* m_nameLabel = nullptr;
    Label* m_timeAgoLabel = nullptr;
    FeatureVideoView* m_videoView = nullptr;
};

} // namespace ornivel
