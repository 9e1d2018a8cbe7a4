#pragma once

#include "platform/kit/layers/LayerView.h"

#include <functional>

namespace ornivel {

class Label;

// The Generate More pill of the edit sheets: a rounded bar with its title, faded while the sheet
// cannot generate. A tap reaches the action; the sheet decides whether it may generate.
class GenerateMorePill : public LayerView {
    Q_OBJECT
public:
    static constexpr double kUnavailableAlpha = 0.38;

    explicit GenerateMorePill(std::function<void()> onTap, QWidget* parent = nullptr);

    void setAvailable(bool available);
    Label* titleLabel() const { return m_title; }

private:
    Label* m_title = nullptr;
};

} // namespace ornivel
