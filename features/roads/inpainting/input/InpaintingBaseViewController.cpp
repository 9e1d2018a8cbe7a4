#include "features/roads/inpainting/input/InpaintingBaseViewController.h"

#include "data/records/Inspiration.h"
#include "features/roads/inpainting/input/IPSingleViewController.h"
#include "features/blocks/prompt/inspirations/InspirationGridSection.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/Localizable.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/Storyboard.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/views/CommunityLinksRow.h"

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
    auto* page = static_cast<QVBoxLayout*>(m_content->layout());
    m_input = Storyboard(IPSingleViewController::kStoryboard).instantiate<IPSingleViewController>(IPSingleViewController::kIdentifier);
    if (!m_input) m_input = std::make_shared<IPSingleViewController>();
    addChild(m_input);
    page->addWidget(m_input->view());
    m_input->didMoveToParent(this);

    m_inspirations = new InspirationGridSection(this, m_content);
    page->addWidget(m_inspirations);

    page->addWidget(new CommunityLinksRow(m_content));
    page->addStretch(1);
}

void InpaintingBaseViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(false);
}

void InpaintingBaseViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true);
}

CollectionView* InpaintingBaseViewController::inspirationCollectionView() const
{
    return m_inspirations ? m_inspirations->collectionView() : nullptr;
}

void InpaintingBaseViewController::tryInspiration(const std::optional<Inspiration>& inspiration)
{
    tryPrompt(inspiration && inspiration->prompt ? *inspiration->prompt : QString());
}

void InpaintingBaseViewController::tryPrompt(const QString& prompt)
{
    m_mainScrollView->setContentOffset(QPoint(0, 0));
    for (const auto& child : children()) {
        auto* form = dynamic_cast<IPSingleViewController*>(child.get());
        if (!form) continue;
        form->viewModel.setPrompt(prompt);
        form->refreshAdvancedSettingViews();
    }
}

} // namespace ornivel
