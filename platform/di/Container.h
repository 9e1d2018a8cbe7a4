#pragma once

#include "platform/di/Scope.h"

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace ornivel {

// A dependency-injection container. Services are filed under a key type (an abstract
// `FooProtocol` or a concrete class) with a factory that builds them, resolving the factory's
// own dependencies from the same container. Factories run only when a key is resolved, so a
// factory may depend on a key registered after it. Thread-safe.
class Container {
public:
    Container();
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Files a factory under Key; a later registration of the same key replaces the earlier one
    // (and any instance the earlier one made). The factory returns a pointer to Key or to a
    // class derived from it.
    template <typename Key, typename Factory>
        requires std::convertible_to<std::invoke_result_t<Factory&, Container&>, std::shared_ptr<Key>>
    void registerFactory(Factory factory, Scope scope = Scope::graph)
    {
        addRegistration(typeid(Key),
                        [factory = std::move(factory)](Container& container) mutable -> std::shared_ptr<void> {
                            return std::shared_ptr<Key>(factory(container));
                        },
                        scope);
    }

    // The instance for Key, or nullptr when Key has no registration (also when a factory gave
    // nothing or the key depends on itself).
    template <typename Key>
    std::shared_ptr<Key> resolve()
    {
        return std::static_pointer_cast<Key>(resolveErased(typeid(Key)));
    }

    // As resolve(), for keys that must be there: a missing key is a programming error, so it
    // stops the program with a diagnostic that names the key.
    template <typename Key>
    std::shared_ptr<Key> require()
    {
        auto instance = resolve<Key>();
        if (!instance) missing(typeid(Key));
        return instance;
    }

    template <typename Key>
    bool isRegistered() const
    {
        return isRegisteredErased(typeid(Key));
    }

    // Every registration made, replaced ones included; keyCount() counts distinct keys.
    std::size_t registrationCount() const;
    std::size_t keyCount() const;

    // The readable name of a key type, as diagnostics show it.
    static std::string keyName(const std::type_info& key);

private:
    using ErasedFactory = std::function<std::shared_ptr<void>(Container&)>;

    void addRegistration(std::type_index key, ErasedFactory factory, Scope scope);
    std::shared_ptr<void> resolveErased(std::type_index key);
    bool isRegisteredErased(std::type_index key) const;
    [[noreturn]] static void missing(const std::type_info& key);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace ornivel
