#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace ornivel {

class ViewController;

// Storyboards are named registries of view-controller factories, filled at start by the
// subsystems that own the screens: Storyboard::registerFactory("Result", "ResultBaseViewController",
// [] { return std::make_shared<...>(); }). Storyboard("Result").instantiate("...") makes a new
// controller. An unknown identifier, or a controller of another class than asked for, gives
// nullptr and a diagnostics line.
class Storyboard {
public:
    using Factory = std::function<std::shared_ptr<ViewController>()>;

    explicit Storyboard(QString name) : m_name(std::move(name)) {}
    QString name() const { return m_name; }

    std::shared_ptr<ViewController> instantiate(const QString& identifier) const;
    std::shared_ptr<ViewController> instantiateInitial() const;

    template <typename T>
    std::shared_ptr<T> instantiate(const QString& identifier) const
    {
        return cast<T>(instantiate(identifier), identifier);
    }
    template <typename T>
    std::shared_ptr<T> instantiateInitial() const
    {
        return cast<T>(instantiateInitial(), QStringLiteral("(initial)"));
    }

    // A later registration under the same identifier replaces the earlier one. The initial
    // controller is the one instantiateInitial() makes.
    static void registerFactory(const QString& storyboard, const QString& identifier, Factory factory);
    static void registerInitial(const QString& storyboard, const QString& identifier);
    static void unregisterFactory(const QString& storyboard, const QString& identifier);
    static bool contains(const QString& storyboard, const QString& identifier);

private:
    template <typename T>
    std::shared_ptr<T> cast(std::shared_ptr<ViewController> controller, const QString& identifier) const
    {
        if (!controller) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(controller);
        if (!typed) reportWrongClass(identifier);
        return typed;
    }
    void reportWrongClass(const QString& identifier) const;

    QString m_name;
};

} // namespace ornivel
