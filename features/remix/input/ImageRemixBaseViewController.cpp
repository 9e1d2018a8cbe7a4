/*
 * Builds the image remix page in two stages: loadView() creates an empty scrolling column, and
 * viewDidLoad() fills it through setupViews() with the form, the inspiration grid and the link
 * buttons. The grid takes its rows from InspirationList::current(), and a selected row opens a
 * detail screen with this controller as delegate. An inspiration to try comes in through
 * tryInspiration(), which writes its prompt into the embedded form. The view pointers are set
 * during loading, so methods that touch them need the view to be loaded first.
 */
#include "features/remix/input/ImageRemixBaseViewController.h"

#include "data/records/Inspiration.h"
#include "features/prompt/inspirations/InspirationCell.h"
#include "features/prompt/inspirations/InspirationList.h"
#include "features/prompt/inspirations/InspirationViewController.h"
#include "features/remix/input/IRSingleViewController.h"
#include "platform/kit/CollectionView.h"
#include "platform/kit/FlowLayout.h"
#include "platform/kit/Label.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/Button.h"
#include "platform/kit/LinkOpener.h"
#include "platform/kit/Localizable.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/Storyboard.h"
#include "platform/settings/Settings.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace ornivel {

ImageRemixBaseViewController::ImageRemixBaseViewController()
{
    setObjectName(kIdentifier);
}

ImageRemixBaseViewController::~ImageRemixBaseViewController() = default;

void ImageRemixBaseViewController::loadView()
{
    BaseViewController::loadView();
    auto* column = new QVBoxLayout(view());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The navigation bar carries the title; this bar keeps no height of its own.
    m_navigationBarContainerView = new QWidget(view());
    m_navigationBarContainerView->setObjectName(QStringLiteral("navigationBarContainerView"));
    m_navigationBarContainerView->setFixedHeight(0);
    column->addWidget(m_navigationBarContainerView);
    m_mainScrollView = new ScrollView(view());
    m_mainScrollView->setObjectName(QStringLiteral("mainScrollView"));
    // Created without a parent because it becomes the scroll view's content; setupViews() later
    // appends the sections to the column layout installed here.
    m_content = new QWidget;
    auto* page = new QVBoxLayout(m_content);
    page->setContentsMargins(0, 0, 0, 24);
    page->setSpacing(8);
    m_mainScrollView->setContentView(m_content);
    column->addWidget(m_mainScrollView, 1);
}

void ImageRemixBaseViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    auto* back = new NavigationBarBackButtonView(localized(QStringLiteral("Image Remix")), navigationController());
    back->setObjectName(QStringLiteral("backControl"));
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
    // Runs after loadView(), since it needs m_content and its layout to exist.
    setupViews();
}

void ImageRemixBaseViewController::setupViews()
{
    // The unchecked cast holds because loadView() gives m_content a QVBoxLayout; changing the
    // layout type there means changing it here too.
    auto* page = static_cast<QVBoxLayout*>(m_content->layout());
    m_input = Storyboard(IRSingleViewController::kStoryboard).instantiate<IRSingleViewController>(IRSingleViewController::kIdentifier);
    if (m_input) {
        // The form is adopted as a child first, its view is placed next, and didMoveToParent()
        // closes the sequence. Being a child also matters later: tryInspiration() finds the form
        // by walking children().
        addChild(m_input);
        page->addWidget(m_input->view());
        m_input->didMoveToParent(this);
    }

    // As tall as its content: the page scrolls, not the grid.
    auto* heading = new Label(m_content);
    heading->setText(localized(QStringLiteral("Inspirations")));
    heading->setFont(Typography::font(FontFace::SemiBold, 18));
    heading->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    heading->setContentsMargins(16, 8, 16, 0);
    page->addWidget(heading);
    auto layout = std::make_unique<FlowLayout>();
    layout->setSectionInset(QMarginsF(kGridInset, 8, kGridInset, 8));
    layout->setMinimumInteritemSpacing(kGridSpacing);
    layout->setMinimumLineSpacing(kGridSpacing);
    m_inspirationCollectionView = new CollectionView(std::move(layout), m_content);
    m_inspirationCollectionView->setObjectName(QStringLiteral("inspirationCollectionView"));
    m_inspirationCollectionView->setBackgroundColor(Color(Qt::transparent));
    m_inspirationCollectionView->setScrollEnabled(false);
    m_inspirationCollectionView->registerCell<InspirationCell>(InspirationCell::kReuseIdentifier);
    m_inspirationCollectionView->setDelegate(this);
    m_inspirationCollectionView->setDataSource(this);
    // Starts with no height, so an empty grid takes no room; the handler below gives it the height
    // of its content once that is reported.
    m_inspirationCollectionView->setFixedHeight(0);
    connect(m_inspirationCollectionView, &CollectionView::contentSizeChanged, this, [this](const QSizeF& size) {
        // Rounded up, so a fractional height does not cut off the last row: 412.3 becomes 413.
        m_inspirationCollectionView->setFixedHeight(int(std::ceil(size.height())));
    });
    page->addWidget(m_inspirationCollectionView);
    // Comes after the delegate, the data source and the size handler are in place, so the first
    // load can ask for cells and a size reported during it is not missed.
    m_inspirationCollectionView->reloadData();

    // The community links, settings of the deployment.
    auto* links = new QWidget(m_content);
    auto* row = new QHBoxLayout(links);
    row->setContentsMargins(16, 8, 16, 0);
    row->setSpacing(12);
    // Captures the local layout and parent by reference, which is fine because the lambda is
    // called only inside this method; the click connection keeps just the member pointer and this.
    const auto link = [&](const char* name, const QString& title, void (ImageRemixBaseViewController::*action)()) {
        auto* button = new Button(title, links);
        button->setObjectName(QString::fromLatin1(name));
        button->setFont(Typography::font(FontFace::SemiBold, 14));
        button->setTitleColor(UIColor::orNeutral(UIColor::onSurface()));
        button->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHighest()));
        button->setCornerRadius(18);
        button->setContentInsets(QMargins(16, 8, 16, 8));
        connect(button, &Button::clicked, this, action);
        row->addWidget(button);
    };
    link("discordButton", QStringLiteral("Discord"), &ImageRemixBaseViewController::openDiscord);
    link("instagramButton", QStringLiteral("Instagram"), &ImageRemixBaseViewController::openInstagram);
    row->addStretch(1);
    page->addWidget(links);
    // The trailing stretch takes up spare height, so on a tall window the sections stay together
    // at the top instead of spreading out.
    page->addStretch(1);
}

void ImageRemixBaseViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The bar is shown while this page is visible and hidden again in viewWillDisappear(), so a
    // screen that follows has to show it itself if it wants one. Outside a navigation controller
    // both steps are skipped.
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(false);
}

void ImageRemixBaseViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true);
}

void ImageRemixBaseViewController::tryInspiration(const Inspiration* inspiration)
{
    // A null inspiration and one without a prompt both give an empty string, which clears the
    // form's prompt rather than leaving the old one.
    const QString prompt = inspiration ? inspiration->prompt.value_or(QString()) : QString();
    // The form is the first section of the page, so scrolling to the top brings the changed prompt
    // into view.
    m_mainScrollView->setContentOffset(QPoint(0, 0));
    for (const auto& child : children()) {
        auto* form = dynamic_cast<IRSingleViewController*>(child.get());
        if (!form) continue;
        // The view model is changed first, because applyDetailToViews() then brings the form's
        // views in line with it.
        form->viewModel.setPrompt(prompt);
        form->applyDetailToViews();
    }
}

// The section is ignored: the grid treats the whole list as one section.
int ImageRemixBaseViewController::numberOfItems(CollectionView&, int) { return int(InspirationList::current().size()); }

CollectionViewCell* ImageRemixBaseViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<InspirationCell>(InspirationCell::kReuseIdentifier, path);
    // A list that changed under the grid leaves the missing row empty.
    const QList<Inspiration> list = InspirationList::current();
    if (path.item >= 0 && path.item < list.size()) cell->configure(list[path.item]);
    // Set on each request, whether the dequeued cell is new or reused, so its actions reach this
    // controller.
    cell->delegate = this;
    return cell;
}

std::optional<QSizeF> ImageRemixBaseViewController::sizeForItem(CollectionView& collection, const IndexPath&)
{
    // Half of what remains after both side insets and the gap, cut to a whole number. A 375 wide
    // viewport gives (375 - 44) * 0.5 = 165.5, so 165, and the height is 165 + 41 = 206. Rounding
    // down keeps two cells, gap and insets within the row: 374 of 375.
    const int width = int((collection.viewport()->width() - (2 * kGridInset + kGridSpacing)) * 0.5);
    return QSizeF(width, width + width / 4);
}

void ImageRemixBaseViewController::didSelectItem(CollectionView&, const IndexPath& path)
{
    const QList<Inspiration> list = InspirationList::current();
    // The list is read again at the tap and may be shorter than when the grid was filled, so a row
    // that no longer exists is ignored.
    if (path.item < 0 || path.item >= list.size()) return;
    auto screen = Storyboard(InspirationViewController::kStoryboard).instantiate<InspirationViewController>(InspirationViewController::kIdentifier);
    if (!screen) return;
    // The inspiration and the delegate are handed over before present(), so the screen has both by
    // the time it is shown.
    screen->inspiration = list[path.item];
    screen->setDelegate(this);
    screen->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    screen->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    present(screen, true);
}

// The address is read from the settings at the tap, not when the button is built, so a changed
// setting takes effect without rebuilding the page.
void ImageRemixBaseViewController::openDiscord() { LinkOpener::shared()->open(QUrl(Settings::shared().discordLink)); }

void ImageRemixBaseViewController::openInstagram() { LinkOpener::shared()->open(QUrl(Settings::shared().instagramLink)); }

void ImageRemixBaseViewController::didTapTutorialIcon()
{
    Diagnostics::log(QStringLiteral("didTapTutorialIcon"), QStringLiteral("Did tap tutorial in image remix"));
}

} // namespace ornivel
