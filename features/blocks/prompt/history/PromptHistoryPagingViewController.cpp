/*
 * Turns between pages held as shared pointers in one list, with m_current pointing at the page
 * whose view sits in the page area. Swipes, arrow keys and the page control all end in
 * setViewController(), which swaps the views and then brings the page control and the accessible
 * name into line. loadView() has to come first, since setupPages() shows the first page in the
 * area it builds; setupAppearance() then takes the count and index from the filled list.
 * Neighbours are found by position in that list.
 */
#include "features/blocks/prompt/history/PromptHistoryPagingViewController.h"

#include "features/blocks/prompt/history/PromptHistoryOnboardingPageViewController.h"
#include "features/blocks/prompt/PromptHistoryPicking.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/focus/ControlContent.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/views/PageControl.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/input/SwipeGestureRecognizer.h"
#include "ui/dialogs/ViewControllerEmbedding.h"
#include "ui/style/UIColor.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace ornivel {

namespace {
const QString kNoIndex = QStringLiteral("returning because of no index found for view controller");
} // namespace

PromptHistoryPagingViewController::PromptHistoryPagingViewController() : ViewController(kIdentifier) {}

void PromptHistoryPagingViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(kIdentifier);
    // It takes the arrow keys, as it is read: a screen that takes the focus, named by its page.
    root->setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(4);
    m_pageArea = new QWidget(root);
    m_pageArea->setObjectName(QStringLiteral("pageArea"));
    column->addWidget(m_pageArea, 1);
    m_pageControl = new PageControl(root);
    m_pageControl->setObjectName(QStringLiteral("pageControl"));
    column->addWidget(m_pageControl, 0, Qt::AlignHCenter);
    setView(root);
}

void PromptHistoryPagingViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setupPages();
    setupAppearance();
}

void PromptHistoryPagingViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // The arrow keys page as soon as the pages are shown.
    view()->setFocus();
}

// Builds the list in page order and puts up its first page. An identifier the storyboard yields
// nothing for is passed over, so the list may be shorter than three, and the page count follows
// it.
void PromptHistoryPagingViewController::setupPages()
{
    pagingViewControllers.clear();
    Storyboard storyboard(PromptHistoryPicking::kStoryboard);
    for (int page = 1; page <= 3; ++page)
        if (auto controller = storyboard.instantiate(PromptHistoryOnboardingPageViewController::identifier(page)))
            pagingViewControllers.append(controller);
    if (!pagingViewControllers.isEmpty()) setViewController(pagingViewControllers.first().get(), true, true);
}

void PromptHistoryPagingViewController::setupAppearance()
{
    // White on a phone; the surface colour keeps the pages readable in dark mode too.
    LayerHost::of(view()).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    m_pageControl->setPageIndicatorTintColor(UIColor::generateBack());
    m_pageControl->setCurrentPageIndicatorTintColor(UIColor::aspectDark());
    // setupPages() set the current page before the control had been given a count, so the index is
    // handed over again once the count is in.
    m_pageControl->setNumberOfPages(presentationCount());
    m_pageControl->setCurrentPage(presentationIndex());
    connect(m_pageControl, &PageControl::valueChanged, this, [this](int page) {
        // The number is checked before it indexes the list. Should setting the control's page
        // report back here, setViewController() finds the page already current and returns.
        if (page < 0 || page >= presentationCount()) return;
        setViewController(pagingViewControllers[page].get(), page > presentationIndex(), true);
    });
    auto* swipe = new SwipeGestureRecognizer(m_pageArea, SwipeGestureRecognizer::Left | SwipeGestureRecognizer::Right);
    swipe->addAction([this, swipe](GestureRecognizer&) {
        // Only left and right are asked for, so whatever is not left is right. A swipe to the left
        // brings on the next page.
        if (swipe->recognizedDirection() == SwipeGestureRecognizer::Left)
            showNextPage();
        else
            showPreviousPage();
    });
    view()->setFocusPolicy(Qt::StrongFocus);
    view()->installEventFilter(this);
    KeyboardFocus::setPagesByArrowKeys(view());
}

// Finds the list's own shared pointer for a raw one by comparing addresses. A page that is not in
// the list gives null, which callers treat as having no index.
std::shared_ptr<ViewController> PromptHistoryPagingViewController::pageFor(ViewController* page) const
{
    for (const auto& candidate : pagingViewControllers)
        if (candidate.get() == page) return candidate;
    return nullptr;
}

ViewController* PromptHistoryPagingViewController::viewControllerBefore(ViewController* page) const
{
    const auto shared = pageFor(page);
    if (!shared) {
        Diagnostics::log(QStringLiteral("pageViewController(_:viewControllerBefore:)"), kNoIndex);
        return nullptr;
    }
    const int index = int(pagingViewControllers.indexOf(shared));
    return index == 0 ? nullptr : pagingViewControllers[index - 1].get();
}

ViewController* PromptHistoryPagingViewController::viewControllerAfter(ViewController* page) const
{
    const auto shared = pageFor(page);
    if (!shared) {
        Diagnostics::log(QStringLiteral("pageViewController(_:viewControllerAfter:)"), kNoIndex);
        return nullptr;
    }
    const int index = int(pagingViewControllers.indexOf(shared));
    // With three pages, index 1 gives the page at 2, while index 2 makes 3 >= 3 and so has no next
    // page.
    return index + 1 >= pagingViewControllers.size() ? nullptr : pagingViewControllers[index + 1].get();
}

int PromptHistoryPagingViewController::presentationIndex() const
{
    const auto shared = pageFor(m_current);
    // Falls back to 0, with a log entry, when no page is on show, as setupAppearance() would meet
    // with an empty list.
    if (!m_current || !shared) {
        Diagnostics::log(QStringLiteral("presentationIndex(for:)"), kNoIndex);
        return 0;
    }
    return int(pagingViewControllers.indexOf(shared));
}

void PromptHistoryPagingViewController::setViewController(ViewController* page, bool, bool)
{
    const auto shared = pageFor(page);
    // A page outside the list or already on show changes nothing, so it is not announced a second
    // time.
    if (!shared || page == m_current) return;
    if (m_current) {
        // The old view leaves the page area before the new one enters, so the label search further
        // down meets only the page on show. The list still holds the old page, ready to be turned
        // back to.
        m_current->willMoveToParent(nullptr);
        m_current->view()->hide();
        m_current->view()->setParent(nullptr);
        m_current->removeFromParent();
    }
    // Taken before m_current changes: putting up the very first page is not a turn and is not
    // announced.
    const bool turned = m_current != nullptr;
    m_current = page;
    embedChild(*this, shared, m_pageArea);
    if (m_pageControl) m_pageControl->setCurrentPage(presentationIndex());
    // Named by the page on show (its title, which a reader takes without being told), each page is
    // read once: as the focus comes here; while it is here, as its name changes with a turn; with
    // the focus elsewhere (the close button), as a notice and nothing more.
    const QString text = ControlContent::contentName(m_pageArea);
    // The page's texts are the pager's name, not texts loose on the screen.
    for (QLabel* said : m_pageArea->findChildren<QLabel*>()) Accessibility::setLabelFor(said, view());
    setTitle(text);
    if (!turned || !view()->isVisible()) return;
    if (view()->hasFocus()) {
        QAccessibleEvent renamed(view(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    } else {
        Accessibility::announceText(view(), text);
    }
}

bool PromptHistoryPagingViewController::showNextPage()
{
    ViewController* next = viewControllerAfter(m_current);
    if (!next) return false;
    setViewController(next, true, true);
    return true;
}

bool PromptHistoryPagingViewController::showPreviousPage()
{
    ViewController* previous = viewControllerBefore(m_current);
    if (!previous) return false;
    setViewController(previous, false, true);
    return true;
}

bool PromptHistoryPagingViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The comma drops the result and returns true, so the key is consumed even at an end:
        // Right on the last page moves nothing and goes no further.
        if (key == Qt::Key_Right) return showNextPage(), true;
        if (key == Qt::Key_Left) return showPreviousPage(), true;
    }
    return ViewController::eventFilter(watched, event);
}

} // namespace ornivel
