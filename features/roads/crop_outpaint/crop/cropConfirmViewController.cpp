/*
 * Shows one picture centred in a page, with a pill-shaped button in the navigation bar that
 * dismisses the navigation controller. loadView() builds the page and viewDidLoad() the button.
 * fitImage() then sizes the picture by hand, once as the screen appears and again on each resize
 * that eventFilter() sees. The widgets are held by QPointer, which turns null when a widget is
 * deleted, so code that may run early or late checks them first.
 */
#include "features/roads/crop_outpaint/crop/cropConfirmViewController.h"

#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "ui/controls/ButtonIconRight.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace ornivel {

cropConfirmViewController::cropConfirmViewController() : BaseViewController(kIdentifier) {}

cropConfirmViewController::~cropConfirmViewController() = default;

// The comma runs view() first and drops its result, because the pointers are null until loadView()
// and viewDidLoad() have set them.
QWidget* cropConfirmViewController::mainView() { return view(), m_mainView.data(); }
ImageView* cropConfirmViewController::imageView() { return view(), m_imageView.data(); }
Button* cropConfirmViewController::doneButton() { return view(), m_doneButton.data(); }

void cropConfirmViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(kIdentifier);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(16, 16, 16, 16);
    m_mainView = new QWidget(root);
    m_mainView->setObjectName(QStringLiteral("mainView"));
    m_mainView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(m_mainView);
    // Child of the page but in no layout, since a layout would override the geometry that
    // fitImage() sets.
    m_imageView = new ImageView(m_mainView);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setContentMode(ContentMode::ScaleAspectFit);
    // The picture follows the page as the window changes size, not only when it appears.
    m_mainView->installEventFilter(this);
    setView(root);
}

void cropConfirmViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // "Done": a black pill holding the title with its tick after it.
    auto* pill = new LayerView;
    pill->setObjectName(QStringLiteral("doneContainer"));
    pill->setFixedSize(kDoneSize.toSize());
    pill->layer().setBackgroundColor(Color(Qt::black));
    // Half the height of 34 gives a radius of 17, which makes the ends full half circles.
    pill->layer().setCornerRadius(kDoneSize.height() / 2);
    pill->layer().setMasksToBounds(true);
    auto* done = new ButtonIconRight(pill);
    done->setObjectName(QStringLiteral("doneButton"));
    done->setFixedSize(kDoneSize.toSize());
    done->setTitle(localized(QStringLiteral("Done")));
    done->setImage(ImageAssets::named(QStringLiteral("tickPlain")));
    // Template mode takes the picture's shape and paints it in the tint colour, so the tick comes
    // out white like the title.
    done->setImageRenderingMode(ImageRenderingMode::Template);
    done->setImagePadding(10);
    done->setContentInsets(QMargins(10, 10, 10, 10));
    // Transparent, so that the black and the round ends of the pill behind it stay visible.
    done->setBackgroundColor(Color(Qt::transparent));
    done->setTintColor(Color(Qt::white));
    done->setTitleColor(Color(Qt::white));
    done->setCursor(Qt::PointingHandCursor);
    connect(done, &Button::clicked, this, &cropConfirmViewController::didTapOnRightButton);
    auto* fill = new QHBoxLayout(pill);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(done);
    m_doneButton = done;
    navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(pill));
}

void cropConfirmViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, animated);
        // The built-in back button is hidden because the custom view below takes its place on the
        // left.
        navigationItem()->setHidesBackButton(true);
        auto* back = new NavigationBarBackButtonView(localized(QStringLiteral("Ornivel Photolab")), navigation);
        navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
    }
    // The page may still get its final size after this; the resize then runs the fit again.
    fitImage();
}

// The picture's own ratio against 1 decides which side is filled. A 400 x 300 picture in a 300 x
// 600 page has ratio 1.33, so it takes the width of 300 and a height of 300 / 1.33 = 225. The
// negated tests also turn away NaN, and they keep the division from meeting a zero height.
std::optional<QSizeF> cropConfirmViewController::fittedSize(const QSizeF& picture, const QSizeF& main)
{
    if (!(picture.width() > 0) || !(picture.height() > 0)) return std::nullopt;
    const double ratio = picture.width() / picture.height();
    if (ratio > 1) return QSizeF(main.width(), main.width() / ratio);
    if (ratio < 1) return QSizeF(main.height() * ratio, main.height());
    return main;
}

void cropConfirmViewController::fitImage()
{
    if (!m_imageView || !m_mainView) return;
    const auto size = fittedSize(m_imageView->image().size(), QSizeF(m_mainView->size()));
    // Without a usable picture the last geometry and the stored width and height stay as they
    // were.
    if (!size) return;
    imageWidth = size->width();
    imageHeight = size->height();
    // Centred in the page, as its centre constraints hold it.
    const QSizeF main(m_mainView->size());
    // Rounded to whole pixels only here; imageWidth and imageHeight keep their fractions.
    m_imageView->setGeometry(QRectF((main.width() - imageWidth) / 2, (main.height() - imageHeight) / 2, imageWidth, imageHeight)
                                 .toRect());
}

bool cropConfirmViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends Resize after the widget has taken its new size, so fitImage() already reads the new
    // one. The event is passed on rather than consumed, so the page still handles it.
    if (watched == m_mainView && event->type() == QEvent::Resize) fitImage();
    return BaseViewController::eventFilter(watched, event);
}

void cropConfirmViewController::didTapOnRightButton()
{
    // Dismisses the whole navigation controller, whereas mask() pops a single screen off it.
    if (NavigationController* navigation = navigationController()) navigation->dismiss(true);
}

void cropConfirmViewController::replace(QObject*) {}

void cropConfirmViewController::mask(QObject*)
{
    if (NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

} // namespace ornivel
