/*
 * Switches one header row between a title with a search button and a text field with a cancel
 * button. A tap on the search button leads to expand(); the cancel button and the back key lead to
 * clearAndCollapse(). Both record the new state in m_open at once, while the views follow through
 * animations. Each transition takes a new m_generation number, and its completion steps compare
 * that number before acting, so an overtaken transition drops out. Edits pass through
 * notifySearchTextChanged() to the delegate, if one is set.
 */
#include "ui/controls/SearchExpandableComponentView.h"

#include "platform/kit/base/Animation.h"
#include "platform/kit/base/Appearance.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/views/TextField.h"
#include "ui/controls/CloseIconButton.h"
#include "ui/controls/ControlStyle.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAnimations.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>

#include <utility>

namespace ornivel {

namespace {
constexpr int kLeftViewWidth = 40;
constexpr int kLeftViewHeight = 20;
} // namespace

SearchExpandableComponentView::SearchExpandableComponentView(QWidget* parent) : QWidget(parent)
{
    // The order matters: setupSearchField() works on the text field that loadContent() creates. As
    // a virtual call from a constructor it runs this class's version, not a subclass's override.
    loadContent();
    setupSearchField();
}

// The row: close button, title and search button; the field with its cancel button lies over
// the title and the search button while the row is expanded.
void SearchExpandableComponentView::loadContent()
{
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    m_contentView->setMinimumHeight(int(kHeight));
    auto* pin = new QHBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(m_contentView);

    m_topLeadingCancelButton = new CloseIconButton(m_contentView, {.side = 40});
    m_topLeadingCancelButton->setObjectName(QStringLiteral("topLeadingCancelButton"));
    m_topLeadingCancelButton->setContentInsets({});

    m_titleLabel = new Label(m_contentView);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(ControlStyle::appFontOrSystem(QStringLiteral("SemiBold"), 18));
    m_titleLabel->setTextColor(UIColor::onSurface().value_or(Color()));

    m_searchButton = new Button(m_contentView);
    m_searchButton->setObjectName(QStringLiteral("searchButton"));
    m_searchButton->setAccessibleName(QStringLiteral("Search"));
    m_searchButton->setContentInsets({});
    m_searchButton->setFixedSize(40, 40);
    m_searchButton->setImage(ImageAssets::named(QStringLiteral("searchIcon")));
    m_searchButton->setImageRenderingMode(ImageRenderingMode::Template);
    m_searchButton->setTintColor(UIColor::onSurface().value_or(Color()));

    m_searchFieldContainerView = new QWidget(m_contentView);
    m_searchFieldContainerView->setObjectName(QStringLiteral("searchFieldContainerView"));
    // The container has its own surface colour because it lies over the title, which stays shown
    // while the row is expanded and would otherwise show through.
    LayerHost::of(m_searchFieldContainerView).backLayer().setBackgroundColor(UIColor::surface().value_or(Color()));
    m_searchField = new TextField(m_searchFieldContainerView);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setPlaceholderText(localized(QStringLiteral("Search")));
    m_searchField->setFont(ControlStyle::appFontOrSystem(QStringLiteral("Regular"), 16));
    m_searchField->setMinimumHeight(40);
    m_searchFieldCancelButton = new Button(localized(QStringLiteral("Cancel")), m_searchFieldContainerView);
    m_searchFieldCancelButton->setObjectName(QStringLiteral("searchFieldCancelButton"));
    m_searchFieldCancelButton->setFont(ControlStyle::appFontOrSystem(QStringLiteral("Medium"), 16));
    m_searchFieldCancelButton->setTitleColor(UIColor::primary().value_or(Color()));
    m_searchFieldCancelButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    auto* fieldRow = new QHBoxLayout(m_searchFieldContainerView);
    fieldRow->setContentsMargins(0, 0, 0, 0);
    fieldRow->setSpacing(8);
    // The stretch factor gives the spare width to the field, so the cancel button keeps the width
    // its text needs.
    fieldRow->addWidget(m_searchField, 1);
    fieldRow->addWidget(m_searchFieldCancelButton);

    auto* grid = new QGridLayout(m_contentView);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->addWidget(m_topLeadingCancelButton, 0, 0);
    grid->addWidget(m_titleLabel, 0, 1);
    grid->addWidget(m_searchButton, 0, 2);
    // The container spans columns 1 and 2, the same cells as the title and the search button. It
    // was created after both of them, so it stacks above them.
    grid->addWidget(m_searchFieldContainerView, 0, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    // The title stays centred in the row: the search button's column mirrors the close button's.
    grid->setColumnMinimumWidth(2, 40);

    connect(m_topLeadingCancelButton, &Button::clicked, this, &SearchExpandableComponentView::didTapTopLeadingCancelButton);
    connect(m_searchButton, &Button::clicked, this, &SearchExpandableComponentView::didTapSearchButton);
    connect(m_searchFieldCancelButton, &Button::clicked, this, &SearchExpandableComponentView::didTapSearchFieldCancelButton);
}

// Adds the magnifier inside the field, connects the edit signal and brings the row to its
// collapsed state. The connection is made here, so calling this again would add a second icon and
// report each edit twice.
void SearchExpandableComponentView::setupSearchField()
{
    auto* leftView = new ImageView(m_searchField);
    leftView->setObjectName(QStringLiteral("searchFieldLeftView"));
    // Drawn in its palette colour through the tint, which follows light and dark.
    leftView->setImage(ImageAssets::named(QStringLiteral("searchIconLongHandle")));
    leftView->setRenderingMode(ImageRenderingMode::Template);
    leftView->setTintColor(UIColor::onSurfaceVariant2().value_or(Color()));
    leftView->setContentMode(ContentMode::ScaleAspectFit);
    leftView->setFixedSize(kLeftViewWidth, kLeftViewHeight);
    // Centres the icon by the field's minimum height, not its current one, as no layout has run
    // yet: (40 - 20) / 2 puts it 10 below the top.
    leftView->move(0, (m_searchField->minimumHeight() - kLeftViewHeight) / 2);
    // Typed text starts to the right of the icon, which is a plain child laid over the field and
    // takes no room by itself.
    m_searchField->setTextMargins(kLeftViewWidth, 0, 0, 0);

    connect(m_searchField, &TextField::editingChanged, this, &SearchExpandableComponentView::editingDidChangeInSearchField);
    m_searchField->clearFocus();
    // The container starts out shown, so the first collapse runs the usual fade and hides it at
    // the end.
    collapse();
}

// Empties the field, reports that to the delegate and closes the row. The focus has to be looked
// at first, because clearFocus() below would lose the answer.
void SearchExpandableComponentView::clearAndCollapse()
{
    // The keys go back to the search button, not to wherever the field's going leaves them.
    if (const QWidget* focused = QApplication::focusWidget(); focused && m_searchFieldContainerView->isAncestorOf(focused))
        m_focusSearchButtonOnceShown = true;
    m_searchField->setText(QString());
    // The same path as a user's edit, so the delegate hears the empty text exactly once.
    emit m_searchField->editingChanged(QString());
    m_searchField->clearFocus();
    collapse();
}

void SearchExpandableComponentView::expand()
{
    // Set before any animation starts, so handleBackKey() treats the search as open from this
    // moment, even though isExpanded() depends on the views and may still say false.
    m_open = true;
    // A reopened search keeps the keys in the field, so a focus request left by a collapse still
    // under way is dropped.
    m_focusSearchButtonOnceShown = false;
    // The field may still be hidden here; Qt then gives it the focus once it is shown.
    m_searchField->setFocus(Qt::OtherFocusReason);
    // For example, if this call takes number 2 and a collapse then takes 3, the completion below
    // finds 3 instead of 2 and doesn't fade the field back in.
    const quint64 generation = ++m_generation;
    QPointer<SearchExpandableComponentView> self(this);
    Animation::animate(
        kTransitionDuration, 0, AnimationCurve::EaseInOut, [self] { if (self) self->setExpandedViews(true); },
        [self, generation](bool) {
            if (!self || self->m_generation != generation) return;
            ViewAnimations::fadeIn(self->m_searchFieldContainerView, kFadeDuration);
        },
        this);
}

// Fade the field out, then cross over to the search button. A newer expand or collapse wins
// over the steps of an older one still under way.
void SearchExpandableComponentView::collapse()
{
    m_open = false;
    const quint64 generation = ++m_generation;
    QPointer<SearchExpandableComponentView> self(this);
    // The views are swapped after the fade has ended, so the field is still in place while it
    // fades. The guarded pointer covers a header destroyed in the meantime.
    ViewAnimations::fadeOut(m_searchFieldContainerView, kFadeDuration, 0, [self, generation](bool) {
        if (!self || self->m_generation != generation) return;
        Animation::animate(
            kTransitionDuration, 0, AnimationCurve::EaseInOut,
            [self, generation] {
                // Checked a second time, since an expand() may arrive between the end of the fade
                // and this step; hiding the field then would undo it.
                if (self && self->m_generation == generation) self->setExpandedViews(false);
            },
            {}, self);
    });
}

// The one place where the field and the search button change places, so that exactly one of them
// is shown after each call.
void SearchExpandableComponentView::setExpandedViews(bool expanded)
{
    m_searchFieldContainerView->setVisible(expanded);
    m_searchButton->setVisible(!expanded);
    // The button must be shown before it takes the focus. The exchange clears the request as it
    // reads it, so one close moves the focus at most once.
    if (!expanded && std::exchange(m_focusSearchButtonOnceShown, false)) m_searchButton->setFocus(Qt::OtherFocusReason);
}

bool SearchExpandableComponentView::isExpanded() const
{
    // isHidden() tells whether the widget itself was hidden, whatever its ancestors do, so the
    // answer holds even while the whole header is not on screen.
    return !m_searchFieldContainerView->isHidden() && m_searchButton->isHidden();
}

bool SearchExpandableComponentView::handleBackKey()
{
    // Uses m_open and not isExpanded(): during the closing fade the field is still shown, yet a
    // second press should go on to the screen instead of closing again.
    if (!m_open) return false;
    clearAndCollapse();
    return true;
}

void SearchExpandableComponentView::notifySearchTextChanged()
{
    // The text is read from the field at this moment, so after clearAndCollapse() the delegate
    // gets the empty string.
    if (auto* delegate = m_delegate.get()) delegate->searchExpandableView(this, m_searchField->text());
}

void SearchExpandableComponentView::didTapTopLeadingCancelButton()
{
    if (auto* delegate = m_delegate.get()) delegate->searchExpandableViewDidTapClose(this);
}

void SearchExpandableComponentView::didTapSearchButton()
{
    expand();
}

void SearchExpandableComponentView::didTapSearchFieldCancelButton()
{
    clearAndCollapse();
}

void SearchExpandableComponentView::editingDidChangeInSearchField()
{
    notifySearchTextChanged();
}

bool SearchExpandableComponentView::event(QEvent* event)
{
    // The base class handles the event first; its result is returned unchanged, so the icon update
    // doesn't affect how the event travels on.
    const bool handled = QWidget::event(event);
    // The icon is made again for the light or dark style this view now has.
    if (event->type() == Appearance::traitChangeEventType())
        m_searchButton->setImage(
            ControlStyle::tintedAsset(QStringLiteral("searchIcon"), UIColor::onSurface(), Appearance::styleOf(this)));
    return handled;
}

} // namespace ornivel
