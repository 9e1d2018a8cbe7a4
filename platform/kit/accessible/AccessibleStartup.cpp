// Built into every program that links the kit (not into its libraries), so that assistive
// technology reads the kit's controls through the kit's interfaces from its first window on.
#include "platform/kit/accessible/AccessibleFactory.h"
#include "platform/kit/base/Accessibility.h"

#include <QCoreApplication>

namespace {

void installKitAccessibility()
{
    ornivel::Accessibility::setInstaller(&ornivel::AccessibleFactory::install);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installKitAccessibility)
