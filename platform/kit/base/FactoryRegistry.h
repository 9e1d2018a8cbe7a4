/*
 * Stores factories in a hash of groups, each a hash by name, and hands them out by pointer for the
 * caller to invoke. A group comes into being with its first factory and goes with its last, so
 * hasGroup tells whether anything is registered there.
 */
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <utility>

namespace ornivel {

// Named groups of named factories: the common part of storyboards and nibs.
template <typename Product, typename... Args>
class FactoryRegistry {
public:
    using Factory = std::function<Product(Args...)>;

    // Adding a name that the group already holds replaces its factory.
    void add(const QString& group, const QString& name, Factory factory) { m_groups[group].insert(name, std::move(factory)); }
    void remove(const QString& group, const QString& name)
    {
        auto it = m_groups.find(group);
        if (it == m_groups.end()) return;
        it->remove(name);
        // An empty group must go, or hasGroup would still report it.
        if (it->isEmpty()) m_groups.erase(it);
    }
    bool hasGroup(const QString& group) const { return m_groups.contains(group); }
    bool contains(const QString& group, const QString& name) const
    {
        const auto it = m_groups.constFind(group);
        return it != m_groups.constEnd() && it->contains(name);
    }
    // Every (group, name) held, sorted.
    QList<std::pair<QString, QString>> entries() const
    {
        QList<std::pair<QString, QString>> all;
        for (auto group = m_groups.constBegin(); group != m_groups.constEnd(); ++group)
            for (auto name = group->constBegin(); name != group->constEnd(); ++name) all.append({group.key(), name.key()});
        // Hash order is arbitrary, so sorting by group and then name gives a stable list.
        std::sort(all.begin(), all.end());
        return all;
    }
    // Null when the group or the name is missing. The pointer leads into the table itself, so use
    // it before the next add or remove, which may move or destroy the factory.
    const Factory* find(const QString& group, const QString& name) const
    {
        const auto it = m_groups.constFind(group);
        if (it == m_groups.constEnd()) return nullptr;
        const auto f = it->constFind(name);
        return f == it->constEnd() ? nullptr : &*f;
    }

private:
    QHash<QString, QHash<QString, Factory>> m_groups;
};

} // namespace ornivel
