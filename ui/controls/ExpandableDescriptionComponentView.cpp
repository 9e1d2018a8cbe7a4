/*
 * Shows a title line that opens and closes a description, with a pin button that reports its state
 * to a delegate. The description container's hidden flag is the one record of open or closed; the
 * chevron's turn, its selected state and the accessible names are brought in line with it after
 * each tap. The chevron is drawn from pictures tinted for the current appearance and then turned,
 * so an appearance event tints them afresh and applies the stored turn again.
 */
#include "ui/controls/ExpandableDescriptionComponentView.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/Appearance.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/controls/ControlStyle.h"
#include "ui/style/UIColor.h"
#include "platform/kit/base/AccessibleName.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <numbers>

namespace ornivel {

// The order matters: setupViews() attaches the tap and sets the closed state on widgets that
// loadContent() creates.
ExpandableDescriptionComponentView::ExpandableDescriptionComponentView(QWidget* parent) : QWidget(parent)
{
    loadContent();
    setupViews();
}

// Title line (title and chevron) beside the pin, the description under both.
void ExpandableDescriptionComponentView::loadContent()
{
    m_titleExpandableView = new QWidget(this);
    m_titleExpandableView->setObjectName(QStringLiteral("titleExpandableView"));
    m_titleLabel = new Label(m_titleExpandableView);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(ControlStyle::appFontOrSystem(QStringLiteral("SemiBold"), 16));
    m_titleLabel->setTextColor(UIColor::onSurface().value_or(Color()));
    m_chevronButton = new Button(m_titleExpandableView);
    m_chevronButton->setObjectName(QStringLiteral("chevronButton"));
    m_chevronButton->setContentInsets({});
    m_chevronButton->setFixedSize(24, 24);
    // Taps on the chevron belong to the title line, which reads as the one control; the chevron
    // is its picture.
    m_chevronButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Keeps the keyboard focus from stopping on a button that does not react by itself.
    m_chevronButton->setFocusPolicy(Qt::NoFocus);
    Accessibility::setRole(m_chevronButton, Accessibility::Role::Image);
    auto* titleRow = new QHBoxLayout(m_titleExpandableView);
    titleRow->setContentsMargins(0, 8, 0, 8);
    titleRow->setSpacing(8);
    // The title takes the spare width, which holds the chevron at the end of the line.
    titleRow->addWidget(m_titleLabel, 1);
    titleRow->addWidget(m_chevronButton);

    m_pinButton = new Button(this);
    m_pinButton->setObjectName(QStringLiteral("pinButton"));
    m_pinButton->setContentInsets({});
    m_pinButton->setFixedSize(32, 32);
    // The button chooses between the two pictures by its selected flag, so didTapPinButton() only
    // has to flip that flag. Both are templates and share the one tint.
    m_pinButton->setImage(ImageAssets::named(QStringLiteral("pin")), ControlState::Normal);
    m_pinButton->setImage(ImageAssets::named(QStringLiteral("pinSelected")), ControlState::Selected);
    m_pinButton->setImageRenderingMode(ImageRenderingMode::Template);
    m_pinButton->setTintColor(UIColor::primary().value_or(Color()));
    connect(m_pinButton, &Button::clicked, this, &ExpandableDescriptionComponentView::didTapPinButton);
    Accessibility::setRole(m_pinButton, Accessibility::Role::ToggleButton);

    m_descriptionContainerView = new QWidget(this);
    m_descriptionContainerView->setObjectName(QStringLiteral("descriptionContainerView"));
    m_descriptionLabel = new Label(m_descriptionContainerView);
    m_descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    m_descriptionLabel->setNumberOfLines(0);
    m_descriptionLabel->setFont(ControlStyle::appFontOrSystem(QStringLiteral("Regular"), 14));
    m_descriptionLabel->setTextColor(UIColor::onSurfaceVariant1().value_or(Color()));
    auto* descriptionBox = new QVBoxLayout(m_descriptionContainerView);
    // The right margin of 40 is the pin's width of 32 plus the spacing of 8 beside it, so the
    // description ends where the title line ends.
    descriptionBox->setContentsMargins(0, 0, 40, 12);
    descriptionBox->addWidget(m_descriptionLabel);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(m_titleExpandableView, 1);
    top->addWidget(m_pinButton);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(top);
    column->addWidget(m_descriptionContainerView);
}

// Attaches the tap to the whole title line and puts the row in its closed state. The chevron
// pictures are prepared first, since setChevronTransform() draws from them.
void ExpandableDescriptionComponentView::setupViews()
{
    m_expandTap = new TapGestureRecognizer(m_titleExpandableView);
    m_expandTap->addAction([this](GestureRecognizer&) { didTapExpand(); });

    applyChevronImages();
    m_descriptionContainerView->setVisible(false);
    setChevronTransform(QTransform());
    m_chevronButton->setSelected(false);
}

// Tints the chevron once for each button state and keeps the unturned results, so that each turn
// starts from a clean picture and repeated taps do not blur it. Runs at setup and after appearance
// events.
void ExpandableDescriptionComponentView::applyChevronImages()
{
    const Image chevron = ImageAssets::named(QStringLiteral("chevron.down.custom"));
    const UserInterfaceStyle style = Appearance::styleOf(this);
    const Image normal = ControlStyle::tinted(chevron, UIColor::onSurfaceVariant1(), style);
    const Image selected = ControlStyle::tinted(chevron, UIColor::primary(), style);
    // A missing asset leaves null pictures, which setChevronTransform() passes on as empty images.
    m_chevronNormal = normal.isNull() ? QImage() : normal.oriented();
    m_chevronSelected = selected.isNull() ? QImage() : selected.oriented();
    m_chevronScale = chevron.isNull() ? 1.0 : chevron.scale();
    // Uses the stored transform, not a fresh one, so an open row keeps its chevron turned when the
    // appearance changes.
    setChevronTransform(m_chevronTransform);
}

bool ExpandableDescriptionComponentView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The base class has handled the event by now, and the pointer test covers events that come
    // before the chevron exists.
    if (ControlStyle::isAppearanceEvent(event) && m_chevronButton) applyChevronImages();
    // The sheet gives the title after the row is made: the pin is named by it as it shows.
    if (event->type() == QEvent::Show) nameControls();
    return handled;
}

bool ExpandableDescriptionComponentView::isExpanded() const
{
    // isHidden() reads the container's own flag. isVisible() would also be false while a parent is
    // hidden, so an open row in a sheet not yet shown would count as closed.
    return !m_descriptionContainerView->isHidden();
}

// Writes the names that screen readers use from the current title and open state. It must run
// after the container's visibility has changed, because it reads isExpanded(). A title changed
// while the row is showing reaches the pin's name at the next tap on the line or the next show.
void ExpandableDescriptionComponentView::nameControls()
{
    const QString title = m_titleLabel->text();
    m_pinButton->setAccessibleName(AccessibleName::ofAction(localized(QStringLiteral("Pin")), title));
    m_chevronButton->setAccessibleName(localized(isExpanded() ? QStringLiteral("Expanded") : QStringLiteral("Collapsed")));
    // The title line is the control that opens the description: it reads whether it is open.
    Accessibility::setExpanded(m_titleExpandableView, isExpanded());
}

// Flips the flag before telling the delegate, so the delegate gets the new state: a tap on an
// unselected pin reports true. Without a delegate the pin still changes.
void ExpandableDescriptionComponentView::didTapPinButton()
{
    m_pinButton->setSelected(!m_pinButton->isSelected());
    if (auto* delegate = m_delegate.get()) delegate->descriptionComponent(this, m_pinButton->isSelected());
}

// Both branches change the same four things in the same order: the container's visibility, the
// chevron's turn, its selected state and the names. A new way to open or close the row has to
// change them all, or the picture and the spoken state would disagree with what is shown.
void ExpandableDescriptionComponentView::didTapExpand()
{
    if (m_descriptionContainerView->isHidden()) {
        m_descriptionContainerView->setVisible(true);
        // Pi radians is a half turn, so a chevron that points down points up while the description
        // is open.
        setChevronTransform(QTransform().rotateRadians(std::numbers::pi));
        // Selected switches the button to the picture in the primary colour.
        m_chevronButton->setSelected(true);
        nameControls();
    } else {
        m_descriptionContainerView->setVisible(false);
        setChevronTransform(QTransform());
        m_chevronButton->setSelected(false);
        nameControls();
    }
}

// Buttons draw no transform of their own: the turned chevron is drawn from turned pictures.
void ExpandableDescriptionComponentView::setChevronTransform(const QTransform& transform)
{
    // Remembered so that applyChevronImages() can draw new pictures at the same turn.
    m_chevronTransform = transform;
    auto turned = [this, &transform](const QImage& image) {
        // A half turn keeps the picture's size, while a slanted angle would enlarge it to fit the
        // turned corners. The scale is passed along because a QImage turned this way is wrapped in
        // a new Image.
        return image.isNull() ? Image() : Image(image.transformed(transform, Qt::SmoothTransformation), m_chevronScale);
    };
    // Both states are refreshed at each turn, so a later setSelected() shows a picture that
    // already points the right way.
    m_chevronButton->setImage(turned(m_chevronNormal), ControlState::Normal);
    m_chevronButton->setImage(turned(m_chevronSelected), ControlState::Selected);
}

} // namespace ornivel
