/*
 * Builds widgets by name: factories are stored in one shared table, and instantiate() looks one
 * up, runs it and settles the parent of the result.
 */
#include "platform/kit/controllers/Nib.h"

#include "platform/core/Diagnostics.h"
#include "platform/kit/base/FactoryRegistry.h"

#include <QWidget>

namespace ornivel {

namespace {
// Nibs are one flat namespace: a single group.
const QString kGroup = QStringLiteral("nib");

FactoryRegistry<QWidget*, QWidget*>& registry()
{
    static FactoryRegistry<QWidget*, QWidget*> r;
    return r;
}
} // namespace

QWidget* Nib::instantiate(QWidget* owner) const
{
    const auto* factory = registry().find(kGroup, m_name);
    if (!factory) {
        Diagnostics::log(QStringLiteral("loadNibNamed(_:owner:)"), QStringLiteral("No nib named \"%1\"").arg(m_name));
        return nullptr;
    }
    QWidget* view = (*factory)(owner);
    // Only a parentless result is adopted. A factory may return the owner itself, which cannot be
    // its own parent, or a view it has already placed in some inner container, which stays there.
    if (view && owner && view != owner && !view->parent()) view->setParent(owner);
    return view;
}

void Nib::registerFactory(const QString& name, Factory factory)
{
    registry().add(kGroup, name, std::move(factory));
}

void Nib::unregisterFactory(const QString& name)
{
    registry().remove(kGroup, name);
}

bool Nib::contains(const QString& name)
{
    return registry().contains(kGroup, name);
}

} // namespace ornivel
