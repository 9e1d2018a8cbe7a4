/*
 * Builds the page in code: loadView supplies an empty root, and viewDidLoad fills it through
 * setupViews with the background, title, "Done" button and a scrolling stack that starts without
 * rows. Input leaves through two virtual hooks: the button calls didTapDone, and a row's pin
 * toggle passes through descriptionComponent to pinStateDidChange. Colours are applied at three
 * moments: the background and button on loading, the bar tint on appearing, and the button title
 * again when the traits change.
 */
#include "features/blocks/advanced/BaseAdvanceSettingsDescriptionViewController.h"

#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/controllers/NavigationBar.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/views/StackView.h"
#include "ui/controls/ExpandableDescriptionComponentView.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

BaseAdvanceSettingsDescriptionViewController::BaseAdvanceSettingsDescriptionViewController(QString nibName)
    : BaseViewController(std::move(nibName))
{
}

void BaseAdvanceSettingsDescriptionViewController::loadView()
{
    // The nib name serves here only as the root's object name; the content is all created by
    // setupViews.
    auto* root = new QWidget;
    root->setObjectName(nibName());
    setView(root);
}

void BaseAdvanceSettingsDescriptionViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // setupViews is virtual and runs inside this call, so a subclass that calls the base
    // viewDidLoad first can add rows as soon as it returns.
    setupViews();
}

void BaseAdvanceSettingsDescriptionViewController::setupViews()
{
    applyColors();
    setNavigationTitle(QStringLiteral("Settings"), UIColor::orNeutral(UIColor::onSurface()),
                       Typography::font(FontFace::SemiBold, 16));
    addDoneButton();

    m_containerView = new QWidget(view());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_separatorView = new QWidget(m_containerView);
    m_separatorView->setObjectName(QStringLiteral("separatorView"));
    m_separatorView->setFixedHeight(1);
    // The separator is a plain widget, so its colour is painted by a back layer attached through
    // LayerHost.
    LayerHost::of(m_separatorView).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::outlineNonActive()));
    m_scrollContainerView = new QWidget(m_containerView);
    m_scrollContainerView->setObjectName(QStringLiteral("scrollContainerView"));
    // Made without a parent because it becomes the scroll view's content below, once its own
    // layout is in place.
    m_settingsContainerView = new QWidget;
    m_settingsContainerView->setObjectName(QStringLiteral("settingsContainerView"));
    m_settingsStackView = new StackView(StackView::Axis::Vertical, m_settingsContainerView);
    m_settingsStackView->setObjectName(QStringLiteral("settingsStackView"));
    m_settingsStackView->setSpacing(20);

    auto* scroll = new ScrollView(m_scrollContainerView);
    scroll->setObjectName(QStringLiteral("settingsScrollView"));
    auto* scrollPin = new QVBoxLayout(m_scrollContainerView);
    scrollPin->setContentsMargins(0, 0, 0, 0);
    scrollPin->addWidget(scroll);
    auto* stackPin = new QVBoxLayout(m_settingsContainerView);
    stackPin->setContentsMargins(16, 16, 16, 20);
    stackPin->addWidget(m_settingsStackView);
    // Takes the height left under the rows, so a short list stays at the top instead of spreading
    // over the page.
    stackPin->addStretch(1);
    scroll->setContentView(m_settingsContainerView);

    // The nesting is root, container, then separator above scroll area. With no margins, a
    // separator 1 high and a spacing of 10, the scroll area starts 11 below the top of the
    // container.
    auto* containerPin = new QVBoxLayout(view());
    containerPin->setContentsMargins(0, 0, 0, 0);
    containerPin->addWidget(m_containerView);
    auto* column = new QVBoxLayout(m_containerView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(m_separatorView);
    // The stretch factor of 1 gives the scroll area all the height the separator and spacing do
    // not use.
    column->addWidget(m_scrollContainerView, 1);
}

void BaseAdvanceSettingsDescriptionViewController::applyColors()
{
    LayerHost::of(view()).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceBright()));
}

void BaseAdvanceSettingsDescriptionViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Tinted as the page comes, not as it loads: a new tint remakes the bar's items, and while it
    // still shows the sheet's, that would take the keys from the menu that opened this page
    // before the menu is kept as the control to give them back to.
    if (NavigationController* navigation = navigationController())
        navigation->navigationBar()->setTintColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
}

void BaseAdvanceSettingsDescriptionViewController::traitCollectionDidChange(const std::optional<TraitCollection>& previous)
{
    BaseViewController::traitCollectionDidChange(previous);
    // Skipped when there are no previous traits or no button. Otherwise the title colour is looked
    // up again, so it matches the new appearance.
    if (previous && m_doneButton) m_doneButton->setTitleColor(UIColor::orNeutral(UIColor::primary()));
}

// m_doneButton is private, so an override that installs its own button without calling this leaves
// it null. doneButton() then returns null, and the colour update on a trait change is skipped.
void BaseAdvanceSettingsDescriptionViewController::addDoneButton()
{
    m_doneButton = new Button(QStringLiteral("Done"));
    m_doneButton->setObjectName(QStringLiteral("doneButton"));
    m_doneButton->setTitleColor(UIColor::orNeutral(UIColor::primary()));
    m_doneButton->setFont(Typography::font(FontFace::SemiBold, 16));
    m_doneButton->setCursor(Qt::PointingHandCursor);
    // The lambda calls the virtual didTapDone, so a subclass sets the action by overriding that
    // method and needs no connection of its own.
    connect(m_doneButton, &Button::clicked, this, [this] { didTapDone(); });
    navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(m_doneButton));
}

void BaseAdvanceSettingsDescriptionViewController::descriptionComponent(ExpandableDescriptionComponentView* row, bool didChangePin)
{
    // The title is all that identifies a row to the subclass, so a row without a title label or
    // with an empty title is ignored.
    if (!row || !row->titleLabel()) return;
    const QString title = row->titleLabel()->text();
    if (title.isEmpty()) return;
    // didChangePin is passed on as the new pin state: true means pinned and false unpinned, not
    // merely that something changed.
    pinStateDidChange(title, didChangePin);
}

} // namespace ornivel
