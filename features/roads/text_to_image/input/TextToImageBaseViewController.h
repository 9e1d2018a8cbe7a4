#pragma once

#include "features/blocks/prompt/inspirations/InspirationDelegates.h"
#include "features/roads/text_to_image/input/TTISingleProtocol.h"
#include "platform/kit/controllers/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace ornivel {

class CommunityView;
class HighlightInteractualOverlay;
class InspirationView;
class ScrollView;
class TTISingleViewController;
class ToolsView;
class Window;

// The first tab of the home: the app's top bar over one scrolling page that holds the text-to-
// image input. It hosts the input's events, loads a tried inspiration into it, and on the first
// run walks the user from the prompt box to the generate button.
class TextToImageBaseViewController : public ViewController,
                                      public TTISingleProtocol,
                                      public InspirationViewDelegate,
                                      public InspirationDetailVCDelegate,
                                      public InspirationDelegate {
    Q_OBJECT
public:
    static inline const QString kPromptStepText = QStringLiteral("Tap and describe the artwork you want AI to create.");
    static inline const QString kGenerateStepText = QStringLiteral("Tap on the generate button to create your artwork.");
    static constexpr double kHighlightCornerRadius = 20;

    // The top bar belongs to the app shell, which installs how it is made; without it a plain
    // bar with the heading stands in its place.
    using NavigationBarFactory = std::function<QWidget*(QWidget* parent)>;
    static void setNavigationBarFactory(NavigationBarFactory factory);

    TextToImageBaseViewController();
    ~TextToImageBaseViewController() override;

    ScrollView* mainScrollView() const { return m_mainScrollView; }
    // The highlighted-tools strip under the input; it runs by itself.
    ToolsView* toolsView() const;
    QWidget* navigationBarView() const { return m_navigationBarView; }
    TTISingleViewController* ttiSingleViewController() const { return m_ttiSingleViewController.get(); }
    HighlightInteractualOverlay* overlay() const;

    virtual void showInteractiveOnboarding(QWidget* on, const QString& text);
    virtual void setupNavigationBar();
    // Loads a job made from the inspiration (defaults for what it does not carry) into the input.
    virtual void tryInspiration(const Inspiration* inspiration);
    InspirationView* inspirationView() const { return m_inspirationView; }
    CommunityView* communityView() const { return m_communityView; }

    // The inspiration strip opens its sheet here; the sheet's and the grid's try come back here.
    void didSelectInspiration(const Inspiration& inspiration) override;
    void tryInspiration(const Inspiration& inspiration) override { tryInspiration(&inspiration); }
    void tryInspiration(const std::optional<Inspiration>& inspiration) override
    {
        tryInspiration(inspiration ? &*inspiration : nullptr);
    }

    void startInteractiveOnboarding();
    void followPresentations();
    void refreshPromptHighlight();
    void highlightGenerateButton();
    void finishInteractiveOnboarding();

    // TTISingleProtocol.
    void generateAvailabilityChanged(bool) override {}
    void randomPromptApplied() override;
    void promptViewHeightDidChange() override;
    void promptTextDidChange(const QString& text) override;
    void didTapGenerate(TTISingleViewController* screen) override;
    void didSelectModel(TTISingleViewController*, const Model&) override {}

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Listens to the presentations of the home's window once: a waiting walkthrough starts, a
    // running one steps aside or comes back.
    void followWindow();
    // Listens to the window's children once: a consent form that comes and goes.
    void followTopLevel();
    // Whether the home is on top, no consent form over it.
    bool isOnTop() const;
    // Shows the walkthrough only while the home is on top.
    void showOverlayWhenOnTop();
    // What covers the home changed (a presentation, a consent form): a waiting walkthrough starts,
    // a running one steps aside or comes back.
    void coveringChanged();
    void moveHighlight(QWidget* target, const QString& text);
    void scrollToCenter(QWidget* target, std::function<void()> completion);

    ScrollView* m_mainScrollView = nullptr;
    QWidget* m_navigationBarView = nullptr;
    QWidget* m_content = nullptr;
    std::shared_ptr<TTISingleViewController> m_ttiSingleViewController;
    QPointer<HighlightInteractualOverlay> m_overlay;
    // The walkthrough waits for the home to be on top.
    bool m_onboardingPending = false;
    // What followWindow and followPresentations listen to.
    QPointer<Window> m_followedWindow;
    QPointer<QWidget> m_followedTopLevel;
    QPointer<ToolsView> m_toolsView;
    InspirationView* m_inspirationView = nullptr; // owned by the page
    CommunityView* m_communityView = nullptr; // owned by the page
};

} // namespace ornivel
