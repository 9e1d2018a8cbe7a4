/*
 * Keeps two process-wide tables, one of controller factories by storyboard and identifier and one
 * of each storyboard's initial identifier, and makes controllers from them. Names are looked up
 * when a controller is asked for, so the two registrations can come in either order. Failures are
 * logged and give a null pointer.
 */
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/StoryboardScreens.h"

#include "platform/core/Diagnostics.h"
#include "platform/kit/base/FactoryRegistry.h"
#include "platform/kit/controllers/ViewController.h"

namespace ornivel {

namespace {
FactoryRegistry<std::shared_ptr<ViewController>>& registry()
{
    // Built on first call, so a registration made while other files' static objects are still
    // being initialised finds the table ready.
    static FactoryRegistry<std::shared_ptr<ViewController>> r;
    return r;
}

QHash<QString, QString>& initials()
{
    static QHash<QString, QString> names;
    return names;
}
} // namespace

std::shared_ptr<ViewController> Storyboard::instantiate(const QString& identifier) const
{
    const auto* factory = registry().find(m_name, identifier);
    if (!factory) {
        Diagnostics::log(QStringLiteral("instantiateViewController(withIdentifier:)"),
                         registry().hasGroup(m_name)
                             ? QStringLiteral("Storyboard \"%1\" has no view controller with identifier \"%2\"").arg(m_name, identifier)
                             : QStringLiteral("No storyboard named \"%1\" (identifier \"%2\")").arg(m_name, identifier));
        return nullptr;
    }
    auto controller = (*factory)();
    if (!controller)
        Diagnostics::log(QStringLiteral("instantiateViewController(withIdentifier:)"),
                         QStringLiteral("the factory of \"%2\" in storyboard \"%1\" made nothing").arg(m_name, identifier));
    return controller;
}

std::shared_ptr<ViewController> Storyboard::instantiateInitial() const
{
    const auto it = initials().constFind(m_name);
    if (it == initials().constEnd()) {
        Diagnostics::log(QStringLiteral("instantiateInitialViewController()"),
                         QStringLiteral("Storyboard \"%1\" has no initial view controller").arg(m_name));
        return nullptr;
    }
    // The entry holds just an identifier, so one whose factory is not registered fails in
    // instantiate(), with its diagnostics line.
    return instantiate(*it);
}

// Called by the header's cast() once a controller was made but the dynamic cast failed; that
// controller is released unless someone else holds it.
void Storyboard::reportWrongClass(const QString& identifier) const
{
    Diagnostics::log(QStringLiteral("instantiateViewController(withIdentifier:)"),
                     QStringLiteral("\"%2\" in storyboard \"%1\" is not of the expected class").arg(m_name, identifier));
}

void Storyboard::registerFactory(const QString& storyboard, const QString& identifier, Factory factory)
{
    registry().add(storyboard, identifier, std::move(factory));
}

void Storyboard::registerInitial(const QString& storyboard, const QString& identifier)
{
    initials().insert(storyboard, identifier);
}

void Storyboard::unregisterFactory(const QString& storyboard, const QString& identifier)
{
    registry().remove(storyboard, identifier);
    // The initial entry goes only if it names the removed screen: with "A" initial, unregistering
    // "B" leaves it alone.
    if (initials().value(storyboard) == identifier) initials().remove(storyboard);
}

bool Storyboard::contains(const QString& storyboard, const QString& identifier)
{
    return registry().contains(storyboard, identifier);
}

QList<std::pair<QString, QString>> registeredStoryboardScreens()
{
    return registry().entries();
}

} // namespace ornivel
