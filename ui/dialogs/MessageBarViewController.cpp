/*
 * Shows a short notice across the top of a screen and takes it away again. make() stores the
 * configuration before it attaches the bar, so that viewDidLoad finds it in place. show() adds a
 * timed dismissal, which fades the bar out and then calls remove(). The bar's view sits in a clear
 * container pinned to the parent's view, so removal has both to detach. The parent is held weakly;
 * when it is gone or has no loaded view, the bar is still returned but not attached.
 */
#include "ui/dialogs/MessageBarViewController.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/controllers/Storyboard.h"
#include "ui/dialogs/ViewControllerEmbedding.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"
#include "ui/style/ViewAnimations.h"
#include "ui/style/ViewPins.h"

#include <QBoxLayout>

namespace ornivel {

namespace {

const QString kStoryboard = QStringLiteral("MessageBar");
const QString kScene = QStringLiteral("MessageBarViewController");

// The clear container under the safe-area top: as tall as the bar it holds at the width it has.
class MessageBarContainer : public QWidget {
public:
    // Uses the parent's width, since the container is pinned to both its sides and may not have
    // that width yet: under a parent 390 wide the bar is asked for heightForWidth(390). Once the
    // bar is taken out, it asks for no room.
    QSize sizeHint() const override
    {
        const QWidget* bar = findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        if (!bar) return {0, 0};
        const int width = parentWidget() ? parentWidget()->width() : this->width();
        const int height = bar->hasHeightForWidth() ? bar->heightForWidth(width) : bar->sizeHint().height();
        return {width, height};
    }
};

void registerScene()
{
    // The check leaves a factory registered earlier in place and makes repeated calls harmless.
    if (!Storyboard::contains(kStoryboard, kScene))
        Storyboard::registerFactory(kStoryboard, kScene, [] { return std::make_shared<MessageBarViewController>(); });
}

} // namespace

MessageBarViewController::MessageBarViewController()
{
    configuration.title = QStringLiteral("title");
    const Image icon = ImageAssets::named(QStringLiteral("downloadWhite"));
    if (!icon.isNull()) configuration.image = icon;
    configuration.imageSize = QSizeF(18, 18);
    configuration.backgroundColor = UIColor::messageBarBackground();
}

std::shared_ptr<MessageBarViewController> MessageBarViewController::show(ViewController& on, const Configuration& config,
                                                                         double duration, std::function<void()> completion)
{
    auto bar = make(on, config);
    // The closure holds the bar by shared_ptr, so it lives until the time is up even if the caller
    // drops the result. duration counts from this call, so the fade-in is part of it.
    MainQueue::asyncAfter(duration, [bar, completion] { bar->dismissAnimated(completion); });
    return bar;
}

std::shared_ptr<MessageBarViewController> MessageBarViewController::make(ViewController& parent, const Configuration& config)
{
    registerScene();
    auto bar = Storyboard(kStoryboard).instantiate<MessageBarViewController>(kScene);
    // Covers a storyboard that yields no such scene, so the caller gets a bar in either case.
    if (!bar) bar = std::make_shared<MessageBarViewController>();
    bar->tempParentHolder = parent.weak_from_this();
    bar->configuration = config;
    bar->attachToParent();
    return bar;
}

void MessageBarViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("messageBarView"));
    // Nothing moves the focus to a bar: it is a notice, read as it shows, named by its text.
    Accessibility::setRole(root, Accessibility::Role::Notification);
    auto* outer = new QVBoxLayout(root);
    outer->setContentsMargins(16, 8, 16, 8);

    auto* content = new LayerView(root);
    content->setObjectName(QStringLiteral("contentView"));
    content->layer().setCornerRadius(12);
    outer->addWidget(content);

    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(10);
    m_iconImageView = new ImageView(ImageAssets::named(QStringLiteral("downloadWhite")), content);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setContentMode(ContentMode::ScaleAspectFit);
    m_iconImageView->setFixedSize(kSceneIconSize);
    row->addWidget(m_iconImageView, 0, Qt::AlignVCenter);

    m_headingLabel = new Label(QStringLiteral("title"), content);
    m_headingLabel->setObjectName(QStringLiteral("headingLabel"));
    // The bar's grey is light in either appearance: white on it cannot be read.
    m_headingLabel->setTextColor(UIColor::messageBarText());
    m_headingLabel->setFont(Typography::font(FontFace::SemiBold, 15));
    // Zero means no limit on lines: long text wraps and the bar grows, which is why
    // MessageBarContainer asks for the height at a given width.
    m_headingLabel->setNumberOfLines(0);
    row->addWidget(m_headingLabel, 1);

    m_contentView = content;
    setView(root);
}

QWidget* MessageBarViewController::contentView()
{
    view();
    return m_contentView;
}

ImageView* MessageBarViewController::iconImageView()
{
    view();
    return m_iconImageView;
}

Label* MessageBarViewController::headingLabel()
{
    view();
    return m_headingLabel;
}

void MessageBarViewController::viewDidLoad()
{
    // Starts clear so that the bar does not flash at full strength before viewWillAppear fades it
    // in.
    ViewAlpha::setAlpha(m_contentView, 0);
    applyConfiguration();
}

void MessageBarViewController::viewWillAppear(bool)
{
    ViewAnimations::fadeIn(m_contentView, kFadeInDuration, 0);
}

// Writes a title, image or colour only where it differs, so calling it again with the same title
// announces nothing. A configuration without a title or image leaves the current one in place.
void MessageBarViewController::applyConfiguration()
{
    if (configuration.title && m_headingLabel->text() != *configuration.title) {
        m_headingLabel->setText(*configuration.title);
        // simplified() folds line breaks and runs of spaces, so a title of two lines is read as
        // one phrase.
        view()->setAccessibleName(configuration.title->simplified());
        // A bar on show that says something new is read again.
        if (view()->isVisible()) Accessibility::announce(view());
    }
    if (configuration.image && !(m_iconImageView->image() == *configuration.image))
        m_iconImageView->setImage(*configuration.image);
    applyIconSize();
    // Relies on loadView having made the content view a LayerView.
    auto& layer = static_cast<LayerView*>(m_contentView.data())->layer();
    if (!(layer.backgroundColor() == configuration.backgroundColor)) layer.setBackgroundColor(configuration.backgroundColor);
}

void MessageBarViewController::applyIconSize()
{
    const Image image = m_iconImageView->image();
    if (!image.isNull() && image.size() == configuration.imageSize) return;
    m_iconImageView->setFixedSize(configuration.imageSize.toSize());
}

void MessageBarViewController::attachToParent()
{
    const std::shared_ptr<ViewController> parent = tempParentHolder.lock();
    if (!parent) return;
    // A bar never loads its screen's view: a screen without one is not on show, or is closing.
    QWidget* parentView = parent->viewIfLoaded();
    if (!parentView) return;
    auto* container = new MessageBarContainer;
    container->setObjectName(QStringLiteral("messageBarContainer"));
    selfContainingView = container;
    embedChild(*parent, sharedFromThis(), container);

    container->setParent(parentView);
    ViewPins& pins = ViewPins::of(container);
    pins.pin(PinAttribute::Leading, 0);
    pins.pin(PinAttribute::Trailing, 0);
    pins.pin(PinAttribute::Top, parent->safeAreaInsets().top());
    // Qt hides a widget when setParent() moves it, so it has to be shown afterwards; raise() then
    // puts it above its siblings.
    container->show();
    container->raise();
}

// The detaching steps are guarded, so a second call skips them but still runs its own completion.
void MessageBarViewController::remove(std::function<void()> completion)
{
    // Leaving the parent may drop the last other hold on this bar.
    auto self = weak_from_this().lock();
    if (parentViewController()) {
        willMoveToParent(nullptr);
        // Taken out of the container first, because a QWidget deletes its children and the
        // container is deleted below.
        if (QWidget* v = viewIfLoaded()) v->setParent(nullptr);
        removeFromParent();
    }
    if (selfContainingView) {
        selfContainingView->hide();
        selfContainingView->setParent(nullptr);
        selfContainingView->deleteLater();
    }
    selfContainingView = nullptr;
    if (completion) completion();
}

void MessageBarViewController::dismissAnimated(std::function<void()> completion)
{
    // There is no content view when the view was never loaded, as can happen to a bar that found
    // no parent. Nothing needs fading then, but completion still runs.
    if (!m_contentView) {
        remove(std::move(completion));
        return;
    }
    auto self = std::static_pointer_cast<MessageBarViewController>(sharedFromThis());
    // The captured self keeps the bar alive through the fade. The animation's bool is ignored, so
    // remove() follows whatever it says.
    ViewAnimations::fadeOut(m_contentView, kFadeOutDuration, 0, [self, completion](bool) { self->remove(completion); });
}

} // namespace ornivel
