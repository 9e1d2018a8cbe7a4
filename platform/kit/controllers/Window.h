#pragma once

#include "platform/kit/base/TraitCollection.h"
#include "platform/kit/base/TraitEnvironment.h"
#include "platform/kit/base/UserInterfaceStyle.h"

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <memory>
#include <optional>

namespace ornivel {

class FocusHandOver;
class FocusRing;
class PresentationStack;
class ViewController;

// The phone-shaped top-level window: it holds the root view controller, and every presented
// controller as a layer above it (not as a window of its own). Works under the offscreen
// platform; grab() renders it with its presentations.
class Window : public QWidget, public TraitEnvironment {
    Q_OBJECT
public:
    static constexpr QSize kDefaultSize{390, 844};

    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // The largest size of wanted's shape that fits available (wanted itself when it fits),
    // never below minimum.
    static QSize sizeFitting(const QSize& wanted, const QSize& available, const QSize& minimum = {});

    void setRootViewController(std::shared_ptr<ViewController> root);
    ViewController* rootViewController() const { return m_root.get(); }

    // Shows the window and makes it the key window.
    void makeKeyAndVisible();
    bool isKeyWindow() const { return keyWindow() == this; }
    // The window made key last, else the first window still open.
    static Window* keyWindow();
    // Every open window, in the order they were made.
    static QList<Window*> windows();

    // Where the screens lie: the whole window while it is no wider than kMaximumContentWidth,
    // else a column of that width in its middle, so that a wide window keeps every control of a
    // phone-shaped screen within reach.
    static constexpr int kMaximumContentWidth = 520;
    QRect contentRect() const;

    // Insets of the window's edges that content should keep clear of (none on a desktop window;
    // set them to lay screens out as on a phone with a notch and a home indicator).
    QMargins safeAreaInsets() const { return m_safeArea; }
    void setSafeAreaInsets(const QMargins& insets);

    UserInterfaceStyle overrideUserInterfaceStyle() const { return m_override; }
    void setOverrideUserInterfaceStyle(UserInterfaceStyle style);
    TraitCollection traitCollection() const override { return m_traits; }

    PresentationStack& presentationStack() { return *m_presentations; }
    const PresentationStack& presentationStack() const { return *m_presentations; }
    // Presented controllers, bottom to top.
    QList<ViewController*> presentedViewControllers() const;
    // The top of the presentation chain, or the root when nothing is presented.
    ViewController* topPresentedViewController() const;

    // The keyboard. Escape asks the top controller to go back one step (handleBackKey) and
    // otherwise closes the top sheet; Alt+Left only goes back. Enter presses the focused button,
    // else the default button of the top screen; Left and Right page the top screen's paging
    // view. Tab walks the top screen's controls down the screen, with a ring on the focused one.
    bool goBack(bool closesSheet);
    // The view Tab walks: the top presentation, else the root's view.
    QWidget* keyboardScope() const;
    FocusRing* focusRing() const { return m_focusRing; }
    FocusHandOver& focusHandOver() const { return *m_handOver; }
    // A presentation that closed gives the focus back to the control that had it before, unless
    // the focus has found a place of its own meanwhile. A text field is not given it back: it
    // would begin editing without the user asking.
    void returnFocus(QWidget* opener);

signals:
    void traitCollectionChanged(const ornivel::TraitCollection& previous);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepFocusInOverlay(QWidget* focused);
    bool pressDefaultButton();
    bool pageByKey(int direction);

    void applyTraits();

    std::shared_ptr<ViewController> m_root;
    PresentationStack* m_presentations;
    FocusRing* m_focusRing;
    std::unique_ptr<FocusHandOver> m_handOver;
    bool m_forwardingKey = false;
    // The size below the minimum the window system gave and the window asked back from once.
    QSize m_undersized;
    QMargins m_safeArea;
    UserInterfaceStyle m_override = UserInterfaceStyle::Unspecified;
    TraitCollection m_traits;
};

} // namespace ornivel
