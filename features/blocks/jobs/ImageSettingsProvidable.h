#pragma once

#include "platform/core/Image.h"

#include <QString>

#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace ornivel {

// How a job detail answers the one question a result picture asks of the settings that made it:
// the "before" picture it can be compared with. A detail adopts by specialising this template
// with `static std::optional<Image> originalImage(const Detail&)`; the result screens' details do
// so in ImageSettingsAdoption.h. The details keep a field of that name themselves, which is why
// the answer lives outside them.
template<class Detail>
struct ImageSettingsAdoption;

template<class T>
concept ImageSettingsAdopter = requires(const T& detail) {
    { ImageSettingsAdoption<T>::originalImage(detail) } -> std::same_as<std::optional<Image>>;
};

// The request settings that produced a result picture: any adopting job detail, held by value.
// The held detail is immutable, so copies share it and still behave as independent values;
// replacing the settings of a picture means assigning a new holder.
class ImageSettingsProvidable {
public:
    template<class Detail>
        requires(!std::same_as<std::remove_cvref_t<Detail>, ImageSettingsProvidable>
                 && ImageSettingsAdopter<std::remove_cvref_t<Detail>>)
    ImageSettingsProvidable(Detail&& detail) // NOLINT(google-explicit-constructor): any adopter is one
        : m_held(std::make_shared<const Held<std::remove_cvref_t<Detail>>>(std::forward<Detail>(detail)))
    {
    }

    std::optional<Image> originalImage() const { return m_held->originalImage(); }
    // The prompt the picture was made from, where the detail has one.
    QString prompt() const { return m_held->prompt(); }

    // The held detail when it is a Detail, else null.
    template<class Detail>
    const Detail* as() const
    {
        const auto* held = dynamic_cast<const Held<Detail>*>(m_held.get());
        return held ? &held->detail : nullptr;
    }

    // Equal when both hold the same kind of detail with equal values.
    bool operator==(const ImageSettingsProvidable& other) const
    {
        return m_held == other.m_held || m_held->equals(*other.m_held);
    }

private:
    struct Base {
        virtual ~Base() = default;
        virtual std::optional<Image> originalImage() const = 0;
        virtual QString prompt() const = 0;
        virtual bool equals(const Base& other) const = 0;
    };

    template<class Detail>
    struct Held final : Base {
        explicit Held(Detail value) : detail(std::move(value)) {}
        std::optional<Image> originalImage() const override { return ImageSettingsAdoption<Detail>::originalImage(detail); }
        QString prompt() const override
        {
            if constexpr (requires { QString(detail.prompt); }) return detail.prompt;
            else return {};
        }
        bool equals(const Base& other) const override
        {
            const auto* same = dynamic_cast<const Held*>(&other);
            return same && same->detail == detail;
        }
        const Detail detail;
    };

    std::shared_ptr<const Base> m_held;
};

} // namespace ornivel
