#pragma once

#include "platform/core/Image.h"
#include "platform/kit/base/Color.h"
#include "platform/kit/controllers/ViewController.h"
#include "ui/style/UIColor.h"

#include <QPointer>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

class ImageView;
class Label;

// A short-lived bar under the top of a screen's safe area with an icon and a heading ("Download
// completed."). It is a child of the screen inside a clear container of its own, fades in over
// 0.24 s as it appears and, once its time is up, fades out over 0.16 s and takes itself away.
// The bar holds its screen for as long as it lives. Main thread only.
class MessageBarViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr double kFadeInDuration = 0.24;
    static constexpr double kFadeOutDuration = 0.16;

    struct Configuration {
        std::optional<QString> title; // none keeps the heading's own text
        std::optional<Image> image;   // none keeps the icon's own image
        QSizeF imageSize{18, 18};
        Color backgroundColor = UIColor::messageBarBackground();
    };

    MessageBarViewController();

    // Attaches a bar to the screen and dismisses it, animated, after duration seconds; the
    // completion runs once it is gone. The scheduled dismissal keeps the bar alive, so the
    // caller need not; callers keep it to take it away early.
    static std::shared_ptr<MessageBarViewController> show(ViewController& on, const Configuration& configuration,
                                                           double duration, std::function<void()> completion = {});
    // A bar of the "MessageBar" storyboard, attached to the screen.
    static std::shared_ptr<MessageBarViewController> make(ViewController& parent, const Configuration& configuration);

    // Takes the bar and its container away at once, then runs the completion; safe to call on a
    // bar that was never attached or is already gone.
    void remove(std::function<void()> completion = {});
    void dismissAnimated(std::function<void()> completion = {});

    virtual void applyConfiguration();
    virtual void applyIconSize();
    virtual void attachToParent();

    // The views; these load the view.
    QWidget* contentView();
    ImageView* iconImageView();
    Label* headingLabel();

    // Held weakly: the screen keeps its bars, so a strong hold here would keep a closed screen alive.
    std::weak_ptr<ViewController> tempParentHolder;
    Configuration configuration;
    QPointer<QWidget> selfContainingView;

    // The storyboard's own icon size, which the bar keeps when the image already has the
    // configured size.
    static constexpr QSize kSceneIconSize{18, 18};

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QPointer<QWidget> m_contentView;
    QPointer<ImageView> m_iconImageView;
    QPointer<Label> m_headingLabel;
};

} // namespace ornivel
