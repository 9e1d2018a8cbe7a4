#pragma once

#include <QString>

#include <cassert>
#include <utility>
#include <variant>

namespace ornivel {

// A failure of the platform layers: a short domain ("http", "defaults", ...), a code and a text.
struct PlatformError {
    QString domain;
    int code = 0;
    QString message;

    bool operator==(const PlatformError&) const = default;
};

// Either a value or an error, never both. Completions that carry a result take one of these.
template <typename T, typename E = PlatformError>
class Result {
public:
    static Result success(T value) { return Result(std::in_place_index<0>, std::move(value)); }
    static Result failure(E error) { return Result(std::in_place_index<1>, std::move(error)); }

    bool isSuccess() const { return m_state.index() == 0; }
    bool isFailure() const { return m_state.index() == 1; }
    explicit operator bool() const { return isSuccess(); }

    const T& value() const& { assert(isSuccess()); return std::get<0>(m_state); }
    T& value() & { assert(isSuccess()); return std::get<0>(m_state); }
    // By value, so that `for (auto& x : f().value())` does not dangle.
    T value() && { assert(isSuccess()); return std::get<0>(std::move(m_state)); }
    const E& error() const& { assert(isFailure()); return std::get<1>(m_state); }
    E error() && { assert(isFailure()); return std::get<1>(std::move(m_state)); }

    const T* valueIf() const { return std::get_if<0>(&m_state); }
    const E* errorIf() const { return std::get_if<1>(&m_state); }

    template <typename F>
    auto map(F&& f) const -> Result<decltype(f(std::declval<const T&>())), E> {
        using U = decltype(f(std::declval<const T&>()));
        if (isSuccess()) return Result<U, E>::success(f(value()));
        return Result<U, E>::failure(error());
    }

    bool operator==(const Result&) const = default;

private:
    template <std::size_t I, typename V>
    Result(std::in_place_index_t<I> tag, V&& v) : m_state(tag, std::forward<V>(v)) {}

    std::variant<T, E> m_state;
};

// A result that carries no value: success or an error.
struct Unit {
    bool operator==(const Unit&) const = default;
};

template <typename E = PlatformError>
using Outcome = Result<Unit, E>;

} // namespace ornivel
