#include "platform/kit/accessible/AccessibleFactory.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/accessible/AccessibleControl.h"
#include "platform/kit/accessible/AccessiblePlace.h"
#include "platform/kit/accessible/AccessibleScreen.h"
#include "platform/kit/accessible/AccessibleSegmentedControl.h"
#include "platform/kit/accessible/AccessibleSlider.h"
#include "platform/kit/accessible/AccessibleText.h"
#include "platform/kit/accessible/AccessibleTextField.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/views/SegmentedControl.h"
#include "platform/kit/views/Slider.h"
#include "platform/kit/controllers/TabBar.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>


namespace ornivel {

namespace {

QAccessibleInterface* kitInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    // Decided at the most derived class only; where the kit has nothing to add, Qt's own factory
    // serves the widget by its Qt class.
    if (className != QLatin1String(object->metaObject()->className())) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    using Kind = AccessibleControl::Kind;
    if (qobject_cast<Window*>(widget)) return new QAccessibleWidget(widget, QAccessible::Window);
    if (qobject_cast<PresentationLayer*>(widget) || Accessibility::role(widget) == Accessibility::Role::Dialog)
        return new AccessibleScreen(widget);
    if (qobject_cast<Button*>(widget)) return new AccessibleControl(widget, Kind::Button);
    if (qobject_cast<QAbstractButton*>(widget) && qobject_cast<TabBar*>(widget->parentWidget()))
        return new AccessibleControl(widget, Kind::Tab);
    // Switches and check boxes too, so that a lock on them holds for a screen reader's press.
    if (qobject_cast<QAbstractButton*>(widget)) return new AccessibleControl(widget, Kind::Button);
    if (qobject_cast<Slider*>(widget)) return new AccessibleSlider(widget);
    if (qobject_cast<SegmentedControl*>(widget)) return new AccessibleSegmentedControl(widget);
    // Qt's own would focus and edit a field from under a cover.
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)) return new AccessibleTextField(widget);
    if (qobject_cast<CollectionViewCell*>(widget)) return new AccessibleControl(widget, Kind::Cell);
    if (qobject_cast<CollectionView*>(widget)) return new AccessiblePlace(widget, QAccessible::List);
    // A screen's view that takes keys of its own (arrows that page it) is the screen, not a filler.
    if (const ViewController* owner = ViewController::owning(widget);
        owner && owner->viewIfLoaded() == widget && widget->focusPolicy() != Qt::NoFocus)
        return new AccessibleScreen(widget);
    if (KeyboardFocus::isTapTarget(widget) && !qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QAbstractScrollArea*>(widget))
        return new AccessibleControl(widget, Kind::TapTarget);
    if (qobject_cast<QAbstractScrollArea*>(widget) && !qobject_cast<QPlainTextEdit*>(widget) && !qobject_cast<QTextEdit*>(widget))
        return new AccessiblePlace(widget, QAccessible::Client);
    // A text view is one control: its viewport, which shares its focus, is no second one.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget()); area && area->viewport() == widget)
        return new AccessiblePlace(widget, QAccessible::Client);
    if (Accessibility::role(widget) != Accessibility::Role::Automatic) return new AccessibleControl(widget, Kind::View);
    if (qobject_cast<QLabel*>(widget)) return new AccessibleText(widget);
    return nullptr;
}

// A view read for the role it was given, before a tap made it a control, is read anew.
void remake(QWidget* view)
{
    QAccessibleInterface* before = QAccessible::queryAccessibleInterface(view);
    if (auto* control = dynamic_cast<AccessibleControl*>(before); !before || (control && control->kind() != AccessibleControl::Kind::View))
        return;
    QAccessibleInterface* now = kitInterface(QLatin1String(view->metaObject()->className()), view);
    if (!now) return;
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
    QAccessible::registerAccessibleInterface(now);
}

} // namespace

// Tells the first window how to install the interfaces as this file is loaded. Every program that
// links the kit links this file (the kit's CMakeLists asks the linker for this name), so the
// controls of each read through the kit's interfaces whatever else it uses of the kit.
extern "C" const bool ornivel_kit_accessible_interfaces = (Accessibility::setInstaller(&AccessibleFactory::install), true);

void AccessibleFactory::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(kitInterface);
        Accessibility::setRemaker(remake);
        return true;
    }();
    (void)installed;
}

} // namespace ornivel
