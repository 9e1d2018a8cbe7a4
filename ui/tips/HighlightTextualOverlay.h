#pragma once

#include "platform/core/Image.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/tips/HighlightTextualGeometry.h"
#include "ui/tips/HighlightTextualOverlayViewDelegate.h"
#include "ui/tips/TipOverlayView.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace ornivel {

class HighlightOverlayContent;
class ImageView;
class Label;

// A one-time tip: the whole window dimmed (black at 75 %), a rounded cut-out around the control it
// explains (clear, or dimmed as well), and a bubble above or below the cut-out, whichever side
// has more room, holding a LabelHeading or ListHeading. Optionally a pointer from the bubble to
// the cut-out, a picture in the cut-out, and an info icon with a short name over it.
//
// Every touch outside the bubble and the cut-out (and Escape, once the tip has been read, also on
// the target, which keeps the keyboard focus while the tip shows) is swallowed: nothing below
// receives it, and the delegate is told overlayDidTapOutside() 0.01 s later; the delegate takes
// the tip away (removeFromSuperview()). Without a delegate the tip stays. A press on the control
// the cut-out shows, by a click, Return, Space or a screen reader's Press, is that control's, and
// answers the tip as well (the delegate is told the same way); the control's own action then finds
// its tip spent.
//
// How a host shows a tip for a widget (the prompt box, the result screen):
//     if (!TextualOnboardingManager::isTipOffered("RandomPrompt", HomeViewModel::shared())) return;
//     setTextualOnboardingFeature("RandomPrompt", false);          // off for good, on every screen
//     auto* content = new LabelHeading("Random Prompt", "Tap to get random prompts ...");
//     m_tip = HighlightTextualOverlay::show(button, content, HighlightTextualOverlay::Options::promptButton(image));
//     m_tip->setDelegate(this);   // overlayDidTapOutside(): m_tip->removeFromSuperview();
// m_tip is a QPointer. The result screen passes Options::resultAction() and a LabelHeading without
// heading restyled with setInfoStyle(16, "OnSurface"). Setting components go through
// TextualOnboardingManager::showComponentTip() instead.
class HighlightTextualOverlay : public TipOverlayView {
    Q_OBJECT
public:
    static constexpr double kDimAlpha = 0.75;
    static constexpr double kReportDelay = 0.01;
    static constexpr double kImageInset = 10;
    static constexpr double kInfoLabelPointSize = 16;
    // Escape, which only closes the tip, is its answer only once it has been on show this long:
    // a key pressed as the tip came would close it unread. A press of the control is never held
    // back: the user means the control.
    static constexpr double kReadTime = 0.5;

    struct Options {
        bool doShowNotch = false;
        Image image; // a picture for the cut-out; null for none
        bool addLayerAndImage = true;
        bool doShowTransparentArea = true;
        std::optional<QString> infoTextLabel;
        int padding = 0;
        double cornerRadius = 0;

        // The setting components' tip: pointer on, cut-out dimmed too, the info icon and the name
        // over it, corner radius 20.
        static Options settingComponent(const std::optional<QString>& infoTextLabel);
        // The prompt box's tips: no pointer, a clear cut-out 5 larger than the button with a copy
        // of its picture, corner radius 20.
        static Options promptButton(const Image& buttonImage);
        // The result screen's tips: pointer on, a clear cut-out, corner radius 17.
        static Options resultAction();
    };

    // frame and transparentRect in the host's coordinates; the cut-out is transparentRect grown
    // by options.padding on every side. The content's view moves into the bubble.
    HighlightTextualOverlay(QWidget* host, const QRectF& frame, const QRectF& transparentRect,
                            HighlightOverlayContent* overlayContent, const Options& options);
    ~HighlightTextualOverlay() override;

    // Builds the tip over the target's window pointing at the target (and following it), shows it
    // on top of everything and keeps the keyboard focus on the target (on the tip itself when the
    // target takes none).
    static HighlightTextualOverlay* show(QWidget* target, HighlightOverlayContent* overlayContent, const Options& options);

    // Held strongly: the pair of a tip manager and its overlay lives while the tip is on screen.
    void setDelegate(std::shared_ptr<HighlightTextualOverlayViewDelegate> delegate);
    // Held weakly, for a host that outlives its tip.
    void setDelegate(HighlightTextualOverlayViewDelegate* delegate);
    HighlightTextualOverlayViewDelegate* delegate() const;

    QRectF transparentRect() const { return m_transparentRect; }
    double cornerRadius() const { return m_options.cornerRadius; }
    InfoContainerPosition infoContainerPosition() const { return m_geometry.position; }
    const HighlightTextualGeometry& tipGeometry() const { return m_geometry; }
    QWidget* infoContainer() const { return m_infoContainer; }
    HighlightOverlayContent* overlayContent() const { return m_content; }
    ImageView* iconImageView() const { return m_iconImageView; }
    Label* infoLabel() const { return m_infoLabel; }
    const Options& options() const { return m_options; }

protected:
    void relayout() override;
    void paintEvent(QPaintEvent* event) override;
    void touchSwallowed(const QPointF& at) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab keeps the focus on the tip and its target rather than reaching the other controls under it.
    bool focusNextPrevChild(bool) override { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void holdKeysOnTarget();
    void releaseKeys();
    void addInfoIcon();
    void setupInfoContent();
    void reportOutsideTap(const QPointF& at);
    void answer();
    double contentHeight() const;

    Options m_options;
    QRectF m_requestedRect; // before padding
    QRectF m_transparentRect;
    HighlightOverlayContent* m_content = nullptr;
    QWidget* m_contentView = nullptr; // the content's view, once set up
    QWidget* m_infoContainer = nullptr;
    ImageView* m_iconImageView = nullptr;
    Label* m_infoLabel = nullptr;
    HighlightTextualGeometry m_geometry;
    std::shared_ptr<HighlightTextualOverlayViewDelegate> m_strongDelegate;
    WeakDelegate<HighlightTextualOverlayViewDelegate> m_weakDelegate;
    QPointer<QWidget> m_previousFocus; // gets the keyboard back when the tip goes
    QList<QPointer<QWidget>> m_keysHeld; // the target's stops, whose answering keys the tip takes
    double m_shownAt = -1; // on the scheduler's clock
};

} // namespace ornivel
