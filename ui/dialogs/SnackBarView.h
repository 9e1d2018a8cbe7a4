#pragma once

#include "platform/kit/base/Animation.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace ornivel {

class Label;

// A bar a screen carries in its own layout, collapsed to no height, that opens for a moment to
// show one line: 0.3 s to open and fade in, 2 s shown, 0.1 s to fade out, then collapsed again.
// Calls are not queued: a second message replaces the text at once, and the first call's fade-out
// hides it too. Main thread only.
class SnackBarView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kOpenHeight = 47;
    static constexpr double kShowDuration = 0.3;
    static constexpr double kHoldDuration = 2.0;
    static constexpr double kHideDuration = 0.1;

    explicit SnackBarView(QWidget* parent = nullptr);

    Label* messageLabel() const { return m_messageLabel; }

    // The bar's own height rule: 0 collapsed, kOpenHeight open; without one only the alpha
    // changes and the bar keeps the height its layout gives it.
    std::optional<double> heightConstraint() const { return m_height; }
    void setHeightConstraint(std::optional<double> height);

    virtual void show(const QString& message, std::function<void()> completion = {});
    virtual void hide(std::function<void()> completion = {});

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyHeight(double height);

    Label* m_messageLabel;
    std::optional<double> m_height = 0.0;
};

} // namespace ornivel
