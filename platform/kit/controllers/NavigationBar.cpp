/*
 * Draws a navigation bar and lays out what the current NavigationItem offers. setItem subscribes
 * to the item's changed signal; each change runs rebuild, which clears the old contents, collects
 * the widgets again and has layoutContents place them. Views supplied by items are borrowed and
 * must be handed back before the bar lets go of them, while buttons made in widgetFor belong to
 * the bar and are deleted on the next rebuild. A press on the back control is just passed on as
 * backRequested.
 */
#include "platform/kit/controllers/NavigationBar.h"

#include "platform/kit/base/Appearance.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/base/BarMetrics.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/Fonts.h"
#include "platform/kit/focus/FocusOpener.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/base/SystemColors.h"

#include <QPainter>

namespace ornivel {

namespace {
constexpr int kSideMargin = 8;
constexpr int kItemSpacing = 4;
} // namespace

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("navigationBar"));
    FocusOpener::setRemakesControls(this);
    KeyboardFocus::setFramesContent(this);
    m_titleFont = Fonts::system(17, QFont::DemiBold);
    m_back = new Button(QStringLiteral("Back"), this);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setTitle(QStringLiteral("\u2039 Back"));
    m_back->hide();
    connect(m_back, &Button::clicked, this, &NavigationBar::backRequested);
    m_title = new Label(this);
    m_title->setObjectName(QStringLiteral("navigationTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(m_titleFont);
}

NavigationBar::~NavigationBar()
{
    // Qt deletes a widget's children with it, so borrowed views must be unparented first or they
    // would die with the bar while their items still own them.
    clearShown();
}

void NavigationBar::setBackgroundColor(const Color& color)
{
    m_background = color;
    update();
}

void NavigationBar::setShadowHidden(bool hidden)
{
    m_shadowHidden = hidden;
    update();
}

void NavigationBar::setTintColor(const Color& color)
{
    m_tint = color;
    m_back->setTintColor(color);
    m_back->setTitleColor(color);
    // Item buttons take the tint when widgetFor makes them, so a new tint means making them again.
    rebuild();
}

void NavigationBar::setTitleColor(const Color& color)
{
    m_titleColor = color;
    m_title->setTextColor(color);
}

void NavigationBar::setTitleFont(const QFont& font)
{
    m_titleFont = font;
    m_title->setFont(font);
    layoutContents();
}

void NavigationBar::setTopInset(int inset)
{
    // Called from every layout pass of the navigation controller: an unchanged inset must not
    // ask for another pass.
    inset = std::max(0, inset);
    if (inset == m_topInset) return;
    m_topInset = inset;
    updateGeometry();
    layoutContents();
}

int NavigationBar::preferredHeight() const
{
    return BarMetrics::navigationBarHeight(m_topInset);
}

void NavigationBar::setItem(NavigationItem* item, const QString& fallbackTitle, bool showsBackControl)
{
    // The former item must stop driving this bar. m_item is a QPointer, so an item destroyed
    // meanwhile reads as null and is skipped.
    if (m_item) disconnect(m_item, nullptr, this, nullptr);
    m_item = item;
    m_fallbackTitle = fallbackTitle;
    m_showsBack = showsBackControl;
    if (m_item) connect(m_item, &NavigationItem::changed, this, &NavigationBar::rebuild);
    rebuild();
}

void NavigationBar::clearShown()
{
    // Custom views and title views belong to their items: hand them back unparented.
    for (const auto& w : m_borrowed) {
        if (!w) continue;
        w->hide();
        w->setParent(nullptr);
    }
    if (m_titleView) {
        m_titleView->hide();
        m_titleView->setParent(nullptr);
    }
    for (const auto& w : m_ownButtons) delete w.data();
    m_borrowed.clear();
    m_ownButtons.clear();
    m_left.clear();
    m_right.clear();
    m_titleView = nullptr;
}

QWidget* NavigationBar::widgetFor(const std::shared_ptr<BarButtonItem>& item)
{
    // A custom view needs no connection to changed: BarButtonItem::setEnabled passes the state to
    // the view directly.
    if (QWidget* custom = item->customView()) {
        custom->setParent(this);
        custom->show();
        m_borrowed << custom;
        return custom;
    }
    auto* button = new Button(this);
    button->setObjectName(item->objectName());
    button->setTitle(item->title());
    button->setImage(item->image());
    button->setImageRenderingMode(ImageRenderingMode::Template);
    button->setTintColor(m_tint);
    if (m_tint.isValid()) button->setTitleColor(m_tint);
    button->setEnabled(item->isEnabled());
    // The button holds its item weakly and so does not prolong its life. The lock in the click
    // keeps the item alive until its action has returned.
    std::weak_ptr<BarButtonItem> weak = item;
    connect(button, &Button::clicked, this, [weak] {
        if (auto strong = weak.lock()) strong->trigger();
    });
    // The same item comes through here on each rebuild. Without UniqueConnection the connections
    // would pile up, and one change would rebuild the bar several times.
    connect(item.get(), &BarButtonItem::changed, this, &NavigationBar::rebuild, Qt::UniqueConnection);
    button->show();
    m_ownButtons << button;
    return button;
}

void NavigationBar::rebuild()
{
    clearShown();
    if (!m_item) {
        m_back->hide();
        m_title->setText(m_fallbackTitle);
        layoutContents();
        return;
    }
    for (const auto& item : m_item->leftBarButtonItems()) m_left << widgetFor(item);
    for (const auto& item : m_item->rightBarButtonItems()) m_right << widgetFor(item);
    m_back->setVisible(m_showsBack && m_left.isEmpty() && !m_item->hidesBackButton());
    if (QWidget* titleView = m_item->titleView()) {
        m_titleView = titleView;
        titleView->setParent(this);
        titleView->show();
        m_title->hide();
    } else {
        m_title->setText(m_item->title().isEmpty() ? m_fallbackTitle : m_item->title());
        m_title->show();
    }
    layoutContents();
}

void NavigationBar::layoutContents()
{
    const int top = m_topInset;
    const int h = BarMetrics::kNavigationBarContentHeight;
    // A left item may take the whole bar when nothing shares it (a long back-control title).
    const bool alone = m_right.isEmpty() && !m_titleView && (!m_title->isVisibleTo(this) || m_title->text().isEmpty());
    // Places one widget at an edge and returns the next free edge. In a bar 320 wide, a left item
    // 60 wide starts at 8 and returns 8 + 60 + 4 = 72; a right one ends at 312, starts at 252 and
    // returns 248.
    auto place = [&](QWidget* w, int x, bool fromRight) {
        // At width 320 an item that shares the bar may take up to 160, while a lone left item may
        // take 320 - 2 * 8 = 304.
        const int bound = !fromRight && alone ? std::max(h, width() - 2 * kSideMargin) : width() / 2;
        QSize hint = w->sizeHint().boundedTo(QSize(bound, h));
        // A plain widget without a size hint reports -1, which would make it vanish. It gets the
        // content height instead, a square if both sides are missing.
        if (hint.width() <= 0) hint.setWidth(h);
        if (hint.height() <= 0) hint.setHeight(h);
        const int y = top + (h - hint.height()) / 2;
        const int left = fromRight ? x - hint.width() : x;
        w->setGeometry(left, y, hint.width(), hint.height());
        return fromRight ? left - kItemSpacing : left + hint.width() + kItemSpacing;
    };
    int leftEdge = kSideMargin;
    // isVisibleTo asks whether the control would show along with the bar, so the layout also comes
    // out right before the bar itself is on screen.
    if (m_back->isVisibleTo(this)) leftEdge = place(m_back, leftEdge, false);
    for (const auto& w : m_left)
        if (w) leftEdge = place(w, leftEdge, false);
    int rightEdge = width() - kSideMargin;
    for (const auto& w : m_right)
        if (w) rightEdge = place(w, rightEdge, true);

    QWidget* title = m_titleView ? m_titleView.data() : static_cast<QWidget*>(m_title);
    // The title stays centred, so the tighter side sets its room twice over. With width 320,
    // leftEdge 72 and rightEdge 312 the halves are 88 and 152, giving 176; a title that wants 200
    // is cut to 176 and starts at 72. Items that pass the middle leave 0.
    const int room = std::max(0, 2 * std::min(width() / 2 - leftEdge, rightEdge - width() / 2));
    QSize hint = title->sizeHint();
    const int w = std::min(room, std::max(hint.width(), 0));
    const int th = std::min(h, hint.height() > 0 ? hint.height() : h);
    title->setGeometry((width() - w) / 2, top + (h - th) / 2, w, th);
}

void NavigationBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor background = m_background.isValid()
        ? m_background.resolved(this)
        : Appearance::palette(Appearance::styleOf(this)).color(QPalette::Window);
    if (background.alpha() > 0) painter.fillRect(rect(), background);
    if (!m_shadowHidden) {
        // The separator covers the bottom pixel row and is painted after the background, which
        // would otherwise hide it.
        painter.fillRect(QRect(0, height() - 1, width(), 1), SystemColors::separator().resolved(this));
    }
}

void NavigationBar::resizeEvent(QResizeEvent*)
{
    layoutContents();
}

} // namespace ornivel
