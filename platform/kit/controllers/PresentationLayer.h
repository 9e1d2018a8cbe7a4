#pragma once

#include "platform/kit/base/Animation.h"
#include "platform/kit/base/ModalPresentationStyle.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace ornivel {

class SheetPresentationController;
class SheetView;

// One presented controller inside the window: a layer over everything below it that holds the
// controller's view, full size or as a sheet over a dimmed backdrop, and runs the transitions.
class PresentationLayer : public QWidget {
    Q_OBJECT
public:
    enum class Mode { FullScreen, OverFullScreen, Sheet };

    static constexpr double kPresentDuration = 0.35;
    static constexpr double kDismissDuration = 0.3;
    static constexpr double kSettleDuration = 0.25;

    PresentationLayer(Mode mode, ModalTransitionStyle transition, SheetPresentationController* sheet, QWidget* parent);
    ~PresentationLayer() override;

    Mode mode() const { return m_mode; }
    void setContent(QWidget* content);
    QWidget* takeContent();
    void setSafeArea(const QMargins& safeArea);

    // done runs once the transition has ended, unless the transition is abandoned first.
    void animateIn(bool animated, std::function<void()> done);
    // While the layer goes, what it shows takes no touches (nor keys): a second press of the
    // control that closed it does nothing.
    void animateOut(bool animated, std::function<void()> done);
    // Stops the running transition where it is without calling back: for an owner that goes
    // while it runs (the layer itself does so as it goes).
    void abandonTransition();

    // Where the content rests when fully on screen: the whole layer, or the sheet's frame.
    QRect restingFrame() const;
    // Where it is now (during a transition or a drag).
    QRect contentFrame() const;
    double dimmingAlpha() const;
    SheetView* sheetView() const { return m_sheetView; }

signals:
    // The user asked to close the sheet: Escape, a drag down, or a tap on the dimmed backdrop.
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void finishTransition(double progress);
    void setContentTakesTouches(bool takes);
    void applyGeometry();
    void applySheetSettings();
    void setProgress(double progress);
    void onDragMoved(double offset);
    void onDragEnded(double offset);
    double maximumSheetHeight() const;
    bool dismissibleByUser() const;

    Mode m_mode;
    ModalTransitionStyle m_transition;
    QPointer<SheetPresentationController> m_sheet;
    SheetView* m_sheetView = nullptr;
    QPointer<QWidget> m_content;
    QMargins m_safeArea;
    double m_progress = 0; // 0 off screen, 1 resting
    double m_dragOffset = 0;
    Animation::Id m_animation = 0;
    // What waits for the running transition.
    std::function<void()> m_done;
    bool m_contentWasTransparent = false;
    bool m_contentLocked = false;
};

} // namespace ornivel
