/*
 * Edits an optional unsigned 64-bit seed as text, beside a clear button, a pin header and a
 * fixed-seed check box. Text goes from the field through textFieldDidChange and parse to the
 * delegate, so the host receives a number or none, not the text. While the field is edited the
 * clear button shows and the check box row is hidden; the Tab, Return and mouse handling here lets
 * the user reach that row all the same.
 */
#include "features/blocks/controls/SeedView.h"

#include "features/blocks/controls/SeedDelegate.h"
#include "features/blocks/controls/SettingHeaderView.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/views/TextField.h"
#include "ui/controls/CloseIconButton.h"
#include "ui/controls/ControlStyle.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewStyling.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <limits>
#include <utility>

namespace ornivel {

// Takes one optional sign followed by the digits 0 to 9 and nothing else. Empty text, a lone sign,
// a blank or a separator gives none. Leading zeros do no harm: "+007" gives 7.
std::optional<quint64> SeedView::parse(const QString& text)
{
    int i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i >= text.size()) return std::nullopt;
    quint64 value = 0;
    constexpr quint64 kMax = std::numeric_limits<quint64>::max();
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9') return std::nullopt;
        const quint64 digit = quint64(c.unicode() - u'0');
        // Tested before the multiplication, which would otherwise wrap round silently. The largest
        // value is 18446744073709551615: after 1844674407370955161 a digit 5 gives the limit (kMax
        // - 5) / 10 = 1844674407370955161 and passes, while a 6 lowers the limit to
        // 1844674407370955160 and the text is refused.
        if (value > (kMax - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative && value != 0) return std::nullopt; // "-0" is zero, any other negative is no seed
    return value;
}

SeedView::SeedView(QWidget* parent)
    : QWidget(parent)
    , m_header(new SettingHeaderView(QStringLiteral("Seed"), QStringLiteral("Seed"), this))
    , m_actionStack(new QWidget(this))
    , m_seedTextField(new TextField(m_actionStack))
    , m_crossButton(new CloseIconButton(m_actionStack, {.side = 28, .tint = CloseIconButton::Tint::onSurfaceVariant,
                                                        .nameKey = QStringLiteral("Clear")}))
    , m_fixedContainerStack(new QWidget(this))
    , m_checkBoxFixed(new Button(m_fixedContainerStack))
{
    setObjectName(QStringLiteral("SeedView"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_actionStack->setObjectName(QStringLiteral("actionStack"));
    m_actionStack->setMinimumHeight(48);
    ViewStyling::setRoundRadius(m_actionStack, 12);
    ViewStyling::setBorderWidth(m_actionStack, 1);
    m_seedTextField->setObjectName(QStringLiteral("seedTextField"));
    m_seedTextField->setAccessibleName(QStringLiteral("Seed"));
    m_seedTextField->setFrame(false);
    m_seedTextField->setFont(Typography::font(FontFace::Medium, 14));
    m_seedTextField->setTextColor(UIColor::onSurface().value_or(Color()));
    m_seedTextField->setInputMethodHints(Qt::ImhPreferNumbers);
    m_seedTextField->setAttribute(Qt::WA_TranslucentBackground);
    m_crossButton->setObjectName(QStringLiteral("crossButton"));
    auto* field = new QHBoxLayout(m_actionStack);
    field->setContentsMargins(18, 0, 10, 0); // the field's 18-point left inset
    field->addWidget(m_seedTextField, 1);
    field->addWidget(m_crossButton);

    m_checkBoxFixed->setObjectName(QStringLiteral("checkBoxFixed"));
    m_checkBoxFixed->setAccessibleName(QStringLiteral("Fixed seed"));
    // The box is a plain Button with two pictures, so assistive tools have to be told that it acts
    // as a check box.
    Accessibility::setRole(m_checkBoxFixed, Accessibility::Role::CheckBox);
    m_checkBoxFixed->setFixedSize(28, 28);
    auto* caption = new Label(QStringLiteral("Fixed seed"), m_fixedContainerStack);
    caption->setFont(Typography::font(FontFace::Medium, 13));
    caption->setTextColor(UIColor::onSurfaceVariant1().value_or(Color()));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents); // a click on it is the row's
    m_fixedContainerStack->setCursor(Qt::PointingHandCursor);
    auto* fixedRow = new QHBoxLayout(m_fixedContainerStack);
    fixedRow->setContentsMargins(0, 0, 0, 0);
    fixedRow->setSpacing(4);
    fixedRow->addWidget(m_checkBoxFixed);
    fixedRow->addWidget(caption);
    fixedRow->addStretch();
    // The caption beside the check box and the title over the field are theirs, read with them.
    Accessibility::setLabelFor(caption, m_checkBoxFixed);
    Accessibility::setLabelFor(m_header->titleText(), m_seedTextField);
    m_fixedContainerStack->setFixedHeight(28);
    // Hidden while the field is edited, the row keeps its place, so nothing below moves and a
    // click there still finds it.
    QSizePolicy rowPolicy = m_fixedContainerStack->sizePolicy();
    rowPolicy.setRetainSizeWhenHidden(true);
    m_fixedContainerStack->setSizePolicy(rowPolicy);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(m_header);
    column->addWidget(m_actionStack);
    column->addWidget(m_fixedContainerStack);
    // Comes last, since it connects and fills the widgets made and laid out above.
    setupViews();
}

void SeedView::setupViews()
{
    m_crossButton->hide();
    // The field takes any text; what is no seed is reported as none, so a random one is drawn.
    m_seedTextField->setPlaceholderText(localized(QStringLiteral("Picks a random seed when empty")));
    m_seedTextField->setPlaceholderColor(Color(QColor(0xAE, 0xAE, 0xB2)));
    // Lets eventFilter see the field's key presses and appearance changes before the field does.
    m_seedTextField->installEventFilter(this);
    // Every editing event reports the field: begin, each change and end.
    connect(m_seedTextField, &TextField::editingDidBegin, this, [this] {
        // The look changes first, so a host told by the next call finds the control already in its
        // editing state. The end of editing below keeps the same order.
        editingBegan();
        textFieldDidChange();
    });
    connect(m_seedTextField, &TextField::editingChanged, this, &SeedView::textFieldDidChange);
    connect(m_seedTextField, &TextField::editingDidEnd, this, [this] {
        editingEnded();
        textFieldDidChange();
    });
    // One picture for each state, so setSelected in checkBoxAction is enough to change what is
    // drawn.
    m_checkBoxFixed->setImage(ImageAssets::named(QStringLiteral("unfill_checkbox")), ControlState::Normal);
    m_checkBoxFixed->setImage(ImageAssets::named(QStringLiteral("fill_checkbox")), ControlState::Selected);
    connect(m_checkBoxFixed, &Button::clicked, this, &SeedView::checkBoxAction);
    connect(m_crossButton, &Button::clicked, this, &SeedView::crossButtonTap);
    connect(m_header, &SettingHeaderView::pinChanged, this, [this](bool pinned) {
        if (SeedDelegate* delegate = m_delegate.get()) delegate->seedPinDidChange(pinned);
    });
    updateBorderColor();
}

void SeedView::setDelegate(SeedDelegate* delegate)
{
    m_delegate.reset(delegate);
    // The header needs the host too, so both are set together and a null clears both.
    m_header->setHost(delegate);
}

bool SeedView::isPinned() const { return m_header->isPinned(); }
void SeedView::setPinHidden(bool hidden) { m_header->setPinHidden(hidden); }
void SeedView::setShowingFromTTIBaseViewModel(bool fromInput) { m_header->showingFromTTIBaseViewModel = fromInput; }
void SeedView::setupInfoButton() { m_header->setupInfoButton(); }
void SeedView::setHomeViewModel(std::shared_ptr<HomeViewModel> home) { m_header->setHomeViewModel(std::move(home)); }

// A number is reported back: the host's seedDidChange runs before this returns. A host that
// answers every such report with another setSeed of a number would therefore recurse without end.
// None empties the field and returns without a report.
void SeedView::setSeed(std::optional<quint64> seed)
{
    m_seed = seed;
    if (!seed) {
        m_seedTextField->setText(QString());
        return;
    }
    m_seedTextField->setText(QString::number(*seed));
    textFieldDidChange();
}

void SeedView::textFieldDidChange()
{
    const QString text = m_seedTextField->text();
    // Goes by the text, not by the parsed number: "abc" counts as a change although the host is
    // given none.
    m_isUpdated = !text.isEmpty();
    if (SeedDelegate* delegate = m_delegate.get()) delegate->seedDidChange(parse(text));
}

void SeedView::checkBoxAction()
{
    // Toggled before the report, so the host hears the new state. Clicks on the caption or the
    // rest of the row also end up here, through click() in mouseReleaseEvent.
    m_checkBoxFixed->setSelected(!m_checkBoxFixed->isSelected());
    if (SeedDelegate* delegate = m_delegate.get()) delegate->fixedSeedDidChange(m_checkBoxFixed->isSelected());
}

void SeedView::crossButtonTap()
{
    // No editing event: the host hears of the empty field with the next one (at the latest the end).
    m_seedTextField->setText(QString());
}

void SeedView::editingBegan()
{
    m_crossButton->show();
    m_fixedContainerStack->hide();
    ViewStyling::setBorderColor(m_actionStack, UIColor::outlineActive());
}

void SeedView::editingEnded()
{
    ViewStyling::setBorderColor(m_actionStack, UIColor::outlineNonActive());
    m_crossButton->hide();
    m_fixedContainerStack->show();
}

// Asks the field for its focus instead of keeping a flag, so it can be called at any moment, such
// as after an appearance change, and still choose the right one of the two colours.
void SeedView::updateBorderColor()
{
    ViewStyling::setBorderColor(m_actionStack,
                                m_seedTextField->hasFocus() ? UIColor::outlineActive() : UIColor::outlineNonActive());
}

bool SeedView::focusNextPrevChild(bool next)
{
    // While the field is edited the check box row is hidden, so the window's Tab order, taken
    // from what shows, would pass it by.
    if (next && m_seedTextField->hasFocus() && m_checkBoxFixed->isEnabled()) {
        // Shown before the focus moves, because Qt does not give focus at once to a widget that is
        // not visible. Losing the focus then ends the field's editing, and editingEnded puts back
        // the rest of the look.
        m_fixedContainerStack->show();
        m_checkBoxFixed->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Going backwards, starting from another widget or having the check box disabled leaves the
    // move to Qt's usual order.
    return QWidget::focusNextPrevChild(next);
}

void SeedView::mousePressEvent(QMouseEvent* event)
{
    // A hidden row gets no mouse events, so a press on its place arrives here, as does one on the
    // caption, which lets the mouse through. The row is a direct child, so its geometry is in the
    // same coordinates as the event, and it stays valid while hidden because the layout keeps the
    // space.
    m_pressOnFixedRow = event->button() == Qt::LeftButton && m_checkBoxFixed->isEnabled()
                        && m_fixedContainerStack->geometry().contains(event->position().toPoint());
    if (!m_pressOnFixedRow) return QWidget::mousePressEvent(event);
    if (m_seedTextField->hasFocus()) m_seedTextField->clearFocus(); // ends editing: the row shows
    event->accept();
}

void SeedView::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared on each release, so an old press cannot pair with a later one. Qt sends the release
    // to the widget that accepted the press, so it comes here even though the row may have
    // appeared under the pointer in between.
    const bool pressed = std::exchange(m_pressOnFixedRow, false);
    if (!pressed) return QWidget::mouseReleaseEvent(event);
    // Letting go outside the row cancels the click, as on an ordinary button.
    if (event->button() == Qt::LeftButton && m_fixedContainerStack->geometry().contains(event->position().toPoint()))
        m_checkBoxFixed->click();
    event->accept();
}

bool SeedView::eventFilter(QObject* watched, QEvent* event)
{
    // Recolours the border without returning, so the field still gets the event itself.
    if (watched == m_seedTextField && ControlStyle::isAppearanceEvent(event)) updateBorderColor();
    if (watched == m_seedTextField && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return ends the edit as Tab does, the keys going on to the check box that comes
            // back; taken here, so that the same key does not press the box it lands on.
            focusNextPrevChild(true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ornivel
