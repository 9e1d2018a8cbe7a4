/*
 * Shows one child button per tab item and reports a click on one as itemTapped with its index. A
 * tap does not change the selection here: the owner decides and calls setSelectedIndex(). Slots
 * read the selection, colours and font from the bar each time they paint, so a change needs a
 * repaint and no rebuild; a new item list replaces all the slots. Items are held by guarded
 * pointers and are not owned by the bar.
 */
#include "platform/kit/controllers/TabBar.h"

#include "platform/kit/base/Appearance.h"
#include "platform/kit/base/BarMetrics.h"
#include "platform/kit/base/Fonts.h"
#include "platform/kit/base/ImageTint.h"
#include "platform/kit/base/SystemColors.h"
#include "platform/kit/controllers/TabBarItem.h"

#include <QAbstractButton>
#include <QPainter>

namespace ornivel {

namespace {

// One tab's slot: the image (selected image while selected) above the title.
class TabSlot : public QAbstractButton {
public:
    TabSlot(TabBar* bar, TabBarItem* item, int index) : QAbstractButton(bar), m_bar(bar), m_item(item), m_index(index)
    {
        setObjectName(QStringLiteral("tabBarItem%1").arg(index));
        setText(item ? item->title() : QString());
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // An item can be destroyed while its slot remains; the slot then draws nothing but keeps
        // its place and index.
        if (!m_item) return;
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        const bool selected = m_bar->selectedIndex() == m_index;
        const Color tint = selected ? m_bar->tintColor() : m_bar->unselectedItemTintColor();
        // A tint set on the bar wins; with none set, the system tint marks the selected tab and
        // system gray the others.
        QColor color = tint.isValid() ? tint.resolved(this)
                                      : (selected ? SystemColors::tint() : SystemColors::gray()).resolved(this);
        Image image = selected && !m_item->selectedImage().isNull() ? m_item->selectedImage() : m_item->image();
        const QString title = m_item->title();
        // Insets move the image by changing the area it is centred in: a top inset of 6 alone
        // lowers it by 3, while top 6 with bottom -6 keeps the height and lowers it by 6.
        const QRect content = rect().marginsRemoved(m_item->imageInsets());
        const int titleHeight = title.isEmpty() ? 0 : QFontMetrics(m_bar->titleFont()).height();
        if (!image.isNull()) {
            QImage bitmap = image.oriented();
            if (m_item->renderingMode() == TabBarItem::RenderingMode::Template) bitmap = ImageTint::tinted(bitmap, color);
            const QSizeF size = image.size();
            // The image is centred in the space above the title: with a content height of 49, a
            // title of 12 and an image of 24, it starts 6.5 below the content's top.
            const double y = content.top() + (content.height() - titleHeight - size.height()) / 2.0;
            painter.drawImage(QRectF(content.center().x() - size.width() / 2.0, y, size.width(), size.height()), bitmap);
        }
        if (!title.isEmpty()) {
            painter.setFont(m_bar->titleFont());
            painter.setPen(color);
            // Without an image the title is centred in the whole content height. Side insets do
            // not affect it, since it spans the slot's full width.
            const QRect textRect(0, image.isNull() ? content.top() : content.bottom() - titleHeight, width(),
                                 image.isNull() ? content.height() : titleHeight);
            painter.drawText(textRect, Qt::AlignCenter, title);
        }
    }

private:
    TabBar* m_bar;
    QPointer<TabBarItem> m_item;
    int m_index;
};

} // namespace

TabBar::TabBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabBar"));
    m_titleFont = Fonts::system(10, QFont::Medium);
}

void TabBar::setItems(const QList<TabBarItem*>& items)
{
    // Items that stay in the list are connected again below, so the old connections go first;
    // otherwise each change would be handled twice.
    for (const auto& item : m_items)
        if (item) disconnect(item, nullptr, this, nullptr);
    m_items.clear();
    for (TabBarItem* item : items) {
        m_items << item;
        if (item) connect(item, &TabBarItem::changed, this, [this] { update(); for (QWidget* s : m_slots) s->update(); });
    }
    rebuild();
}

QList<TabBarItem*> TabBar::items() const
{
    // A destroyed item comes out as null rather than being skipped, which keeps positions equal to
    // tab indexes.
    QList<TabBarItem*> out;
    for (const auto& item : m_items) out << item.data();
    return out;
}

void TabBar::setSelectedIndex(int index)
{
    // The index is stored unchecked: one that matches no slot, such as -1, simply leaves every tab
    // drawn as unselected.
    m_selected = index;
    for (QWidget* s : m_slots) s->update();
}

void TabBar::setTintColor(const Color& color)
{
    m_tint = color;
    update();
}

void TabBar::setUnselectedItemTintColor(const Color& color)
{
    m_unselectedTint = color;
    update();
}

void TabBar::setBackgroundColor(const Color& color)
{
    m_background = color;
    update();
}

void TabBar::setTitleFont(const QFont& font)
{
    m_titleFont = font;
    update();
    for (QWidget* s : m_slots) s->update();
}

void TabBar::setBottomInset(int inset)
{
    // Slots end above the inset, while paintEvent() still fills the bar's full height.
    m_bottomInset = std::max(0, inset);
    layoutSlots();
}

int TabBar::preferredHeight(int bottomSafeInset) const
{
    return BarMetrics::tabBarHeight(bottomSafeInset);
}

QRect TabBar::itemRect(int index) const
{
    const int count = int(m_items.size());
    if (count <= 0 || index < 0 || index >= count) return {};
    const int contentHeight = std::max(0, height() - m_bottomInset);
    // Both edges come from the same formula, so neighbours meet without gaps and the rounding is
    // spread out: three tabs in a width of 100 get 0 to 33, 33 to 66 and 66 to 100.
    const int left = width() * index / count;
    const int right = width() * (index + 1) / count;
    return QRect(left, 0, right - left, contentHeight);
}

void TabBar::rebuild()
{
    // Slots are deleted at once, so a slot pointer obtained from outside must not be kept across
    // setItems().
    qDeleteAll(m_slots);
    m_slots.clear();
    for (int i = 0; i < int(m_items.size()); ++i) {
        auto* slot = new TabSlot(this, m_items[i], i);
        connect(slot, &QAbstractButton::clicked, this, [this, i] { emit itemTapped(i); });
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        slot->show();
        m_slots << slot;
    }
    layoutSlots();
}

void TabBar::layoutSlots()
{
    for (int i = 0; i < int(m_slots.size()); ++i) m_slots[i]->setGeometry(itemRect(i));
}

void TabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor background = m_background.isValid()
        ? m_background.resolved(this)
        : Appearance::palette(Appearance::styleOf(this)).color(QPalette::Window);
    painter.fillRect(rect(), background);
}

void TabBar::resizeEvent(QResizeEvent*)
{
    layoutSlots();
}

} // namespace ornivel
