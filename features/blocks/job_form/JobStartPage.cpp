/*
 * Builds a scrolling page in two steps: loadView() creates the empty scroll column, then
 * viewDidLoad() adds the back control and setupViews() fills the column with form, inspirations
 * and links. The form comes from the subclass through makeForm(), and tried prompts go back to it
 * through takePrompt(). The navigation bar is shown as the page appears and hidden as it
 * disappears.
 */
#include "features/blocks/job_form/JobStartPage.h"

#include "data/records/Inspiration.h"
#include "features/blocks/prompt/inspirations/InspirationGridSection.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/views/ScrollView.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/views/CommunityLinksRow.h"

#include <QVBoxLayout>

namespace ornivel {

JobStartPage::JobStartPage(QString backTitle) : m_backTitle(std::move(backTitle)) {}

JobStartPage::~JobStartPage() = default;

void JobStartPage::loadView()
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
    m_content = new QWidget;
    auto* page = new QVBoxLayout(m_content);
    page->setContentsMargins(0, 0, 0, 24);
    page->setSpacing(8);
    m_mainScrollView->setContentView(m_content);
    // The stretch factor of 1 gives the scroll view all the height left by the zero-height bar.
    column->addWidget(m_mainScrollView, 1);
}

void JobStartPage::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    auto* back = new NavigationBarBackButtonView(localized(m_backTitle), navigationController());
    back->setObjectName(QStringLiteral("backControl"));
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
    setupViews();
}

void JobStartPage::setupViews()
{
    // The cast is unchecked and relies on loadView() having installed a QVBoxLayout on m_content,
    // so the two must change together.
    auto* page = static_cast<QVBoxLayout*>(m_content->layout());
    // makeForm() is virtual and is therefore called here rather than in the constructor, where the
    // subclass's override would not yet be reached.
    if (const std::shared_ptr<ViewController> form = makeForm()) {
        // Containment order matters: the form becomes a child first, its view joins the layout
        // next, and only then is it told that the move is complete.
        addChild(form);
        page->addWidget(form->view());
        form->didMoveToParent(this);
        m_hasForm = true;
    }

    m_inspirations = new InspirationGridSection(this, m_content);
    page->addWidget(m_inspirations);

    page->addWidget(new CommunityLinksRow(m_content));
    // The trailing stretch takes up spare height, keeping short content at the top of the page.
    page->addStretch(1);
}

void JobStartPage::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(false);
}

void JobStartPage::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true);
}

CollectionView* JobStartPage::inspirationCollectionView() const
{
    // The grid exists only once setupViews() has run; before that the answer is null.
    return m_inspirations ? m_inspirations->collectionView() : nullptr;
}

void JobStartPage::tryInspiration(const std::optional<Inspiration>& inspiration)
{
    // A missing inspiration and one without a prompt both become an empty string, which still
    // reaches the form.
    tryPrompt(inspiration && inspiration->prompt ? *inspiration->prompt : QString());
}

void JobStartPage::tryPrompt(const QString& prompt)
{
    // The scroll view is null until loadView(), and m_hasForm stays false until a form is added,
    // so a call before loading does nothing.
    if (m_mainScrollView) m_mainScrollView->setContentOffset(QPoint(0, 0));
    if (m_hasForm) takePrompt(prompt);
}

} // namespace ornivel
