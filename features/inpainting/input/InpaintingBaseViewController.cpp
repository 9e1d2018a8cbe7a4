/*
 * Builds a scrolling page from a child form controller, a strip of inspiration cells and a row of
 * link buttons, and feeds a chosen prompt back into the form. loadView creates the scroll view and
 * its content widget, and viewDidLoad then fills that content through setupViews, which relies on
 * the layout installed by loadView. The strip's callbacks read InspirationList::current() afresh,
 * and each layout pass fits the strip's height to its content. A tapped cell opens a sheet with
 * this controller as its delegate, and the answer comes back through tryInspiration to tryPrompt.
 */
#include "features/inpainting/input/InpaintingBaseViewController.h"

#include "data/records/Inspiration.h"
#include "features/inpainting/input/IPSingleViewController.h"
#include "features/prompt/inspirations/InspirationCell.h"
#include "features/prompt/inspirations/InspirationDetailViewController.h"
#include "features/prompt/inspirations/InspirationList.h"
#include "features/prompt/inspirations/InspirationViewController.h"
#include "platform/kit/CollectionView.h"
#include "platform/kit/FlowLayout.h"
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
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace ornivel {

InpaintingBaseViewController::InpaintingBaseViewController()
{
    setObjectName(kIdentifier);
}

InpaintingBaseViewController::~InpaintingBaseViewController() = default;

void InpaintingBaseViewController::loadView()
{
    BaseViewController::loadView();
    auto* column = new QVBoxLayout(view());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The navigation bar carries the title; this bar collapses.
    m_navigationBarContainerView = new QWidget(view());
    m_navigationBarContainerView->setObjectName(QStringLiteral("navigationBarContainerView"));
    m_navigationBarContainerView->setFixedHeight(0);
    column->addWidget(m_navigationBarContainerView);
    m_mainScrollView = new ScrollView(view());
    m_mainScrollView->setObjectName(QStringLiteral("mainScrollView"));
    m_content = new QWidget;
    auto* page = new QVBoxLayout(m_content);
    page->setContentsMargins(0, 0, 0, 24);
    page->setSpacing(8);
    m_mainScrollView->setContentView(m_content);
    // The stretch of 1 gives the scroll view all the height that the zero-height bar leaves over.
    column->addWidget(m_mainScrollView, 1);
}

void InpaintingBaseViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    auto* back = new NavigationBarBackButtonView(localized(QStringLiteral("Generative Fill")), navigationController());
    back->setObjectName(QStringLiteral("backControl"));
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
    setupViews();
}

void InpaintingBaseViewController::setupViews()
{
    // The cast is unchecked: it holds only because loadView gave m_content a QVBoxLayout, so
    // change both places together.
    auto* page = static_cast<QVBoxLayout*>(m_content->layout());
    m_input = Storyboard(IPSingleViewController::kStoryboard).instantiate<IPSingleViewController>(IPSingleViewController::kIdentifier);
    // Falls back to a directly built form, so m_input is never null from here on.
    if (!m_input) m_input = std::make_shared<IPSingleViewController>();
    // Containment runs in a fixed order: the child is added, its view is placed, then the child is
    // told that the move is complete. tryPrompt finds the form through children(), so without this
    // call a prompt would never reach it.
    addChild(m_input);
    page->addWidget(m_input->view());
    m_input->didMoveToParent(this);

    auto flow = std::make_unique<FlowLayout>();
    flow->setSectionInset(InspirationDetailViewController::kSectionInset);
    flow->setMinimumInteritemSpacing(InspirationDetailViewController::kInteritemSpacing);
    flow->setMinimumLineSpacing(InspirationDetailViewController::kLineSpacing);
    m_inspirationCollectionView = new CollectionView(std::move(flow), m_content);
    m_inspirationCollectionView->setObjectName(QStringLiteral("inspirationCollectionView"));
    m_inspirationCollectionView->setBackgroundColor(Color(Qt::transparent));
    m_inspirationCollectionView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With its own scrolling off, the strip must be as tall as its content, or the lower cells
    // could not be reached; viewDidLayoutSubviews sees to that.
    m_inspirationCollectionView->scrollModel().setScrollEnabled(false);
    m_inspirationCollectionView->registerCell<InspirationCell>(InspirationCell::kReuseIdentifier);
    m_inspirationCollectionView->setDataSource(this);
    m_inspirationCollectionView->setDelegate(this);
    // Starts collapsed, since the content height is known only after a layout pass.
    m_inspirationCollectionView->setFixedHeight(0);
    page->addWidget(m_inspirationCollectionView);

    // The community links are deployment settings.
    auto* links = new QWidget(m_content);
    auto* row = new QHBoxLayout(links);
    row->setContentsMargins(16, 8, 16, 0);
    row->setSpacing(12);
    // Capturing by reference is fine here because the lambda is called only inside this function;
    // the connection itself keeps just this and the member pointer.
    const auto link = [&](const char* name, const QString& title, void (InpaintingBaseViewController::*action)()) {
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
    link("discordButton", QStringLiteral("Discord"), &InpaintingBaseViewController::openDiscord);
    link("instagramButton", QStringLiteral("Instagram"), &InpaintingBaseViewController::openInstagram);
    row->addStretch(1);
    page->addWidget(links);
    page->addStretch(1);
}

void InpaintingBaseViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The bar is visible only while this page is: shown here on each appearance, hidden again in
    // viewWillDisappear. The controller may have no navigation controller, hence the test.
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(false);
}

void InpaintingBaseViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true);
}

void InpaintingBaseViewController::viewDidLayoutSubviews()
{
    BaseViewController::viewDidLayoutSubviews();
    // The strip shows all its cells; only the page scrolls.
    if (!m_inspirationCollectionView) return;
    // The collection has to lay itself out first, or the content size read next could still belong
    // to an earlier width or list.
    m_inspirationCollectionView->layoutIfNeeded();
    const int height = int(m_inspirationCollectionView->collectionLayout().contentSize().height());
    // An empty list collapses the strip, whatever height the layout reports for its insets.
    // Otherwise the height is set only when it differs, because a new fixed height can cause
    // another layout pass: with a height of 0 and content of 840, the first pass sets 840 and the
    // next finds both equal and stops.
    if (InspirationList::current().isEmpty()) m_inspirationCollectionView->setFixedHeight(0);
    else if (m_inspirationCollectionView->height() != height) m_inspirationCollectionView->setFixedHeight(height);
}

int InpaintingBaseViewController::numberOfItems(CollectionView&, int) { return int(InspirationList::current().size()); }

CollectionViewCell* InpaintingBaseViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<InspirationCell>(InspirationCell::kReuseIdentifier, path);
    // One local copy serves both the range check and the access. The list may have shrunk since
    // numberOfItems was asked, and then the cell is returned without being configured: with 5
    // entries, item 4 is the last one filled.
    const QList<Inspiration> list = InspirationList::current();
    if (cell && path.item >= 0 && path.item < list.size()) cell->configure(list[path.item]);
    return cell;
}

std::optional<QSizeF> InpaintingBaseViewController::sizeForItem(CollectionView& collection, const IndexPath&)
{
    // Uses the same inset and spacing constants that setupViews gives the flow layout. If only one
    // side changed, cells would be sized for margins that the layout does not apply.
    return InspirationDetailViewController::itemSize(collection.viewport()->width(), InspirationDetailViewController::kSectionInset,
                                                     InspirationDetailViewController::kInteritemSpacing);
}

void InpaintingBaseViewController::didSelectItem(CollectionView& collection, const IndexPath& path)
{
    // Clears the selection at once, so that no cell stays selected behind the sheet.
    collection.deselectItem(path, false);
    const QList<Inspiration> list = InspirationList::current();
    // The list is read again here, so an index from an earlier, longer list is dropped without
    // opening anything.
    if (path.item < 0 || path.item >= list.size()) return;
    auto sheet = Storyboard(InspirationViewController::kStoryboard).instantiate<InspirationViewController>(InspirationViewController::kIdentifier);
    if (!sheet) return;
    // The sheet gets its inspiration and delegate before it is presented, so both are in place
    // when its view comes up.
    sheet->inspiration = list[path.item];
    sheet->setDelegate(this);
    sheet->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    sheet->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    present(sheet, true);
}

void InpaintingBaseViewController::tryInspiration(const std::optional<Inspiration>& inspiration)
{
    // A missing inspiration and one without a prompt both become an empty string, which still goes
    // through tryPrompt and so replaces the text in the form.
    tryPrompt(inspiration && inspiration->prompt ? *inspiration->prompt : QString());
}

void InpaintingBaseViewController::tryPrompt(const QString& prompt)
{
    m_mainScrollView->setContentOffset(QPoint(0, 0));
    // Looks through the children rather than using m_input; a child of another type gives a null
    // cast and is skipped.
    for (const auto& child : children()) {
        auto* form = dynamic_cast<IPSingleViewController*>(child.get());
        if (!form) continue;
        form->viewModel.setPrompt(prompt);
        // Comes after setPrompt so that the refresh works from the new state of the view model.
        form->refreshAdvancedSettingViews();
    }
}

// The link is read from the settings at the tap, not when the button is built, so a changed
// setting counts from the next tap.
void InpaintingBaseViewController::openDiscord() { LinkOpener::shared()->open(QUrl(Settings::shared().discordLink)); }

void InpaintingBaseViewController::openInstagram() { LinkOpener::shared()->open(QUrl(Settings::shared().instagramLink)); }

} // namespace ornivel
