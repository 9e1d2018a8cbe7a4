#pragma once

#include "platform/kit/controllers/ViewController.h"

#include <QWidget>

#include <functional>

namespace ornivel::test {

// A screen whose view holds whatever the test places on it, at fixed frames.
class TipScreen : public ViewController {
public:
    using Build = std::function<void(QWidget* view)>;

    explicit TipScreen(Build build = {}) : m_build(std::move(build)) {}

protected:
    void viewDidLoad() override
    {
        view()->setObjectName(QStringLiteral("tipScreen"));
        if (m_build) m_build(view());
    }

private:
    Build m_build;
};

// A widget at a frame of the view.
template <typename T = QWidget>
T* placed(QWidget* view, const QRect& frame, const QString& name)
{
    auto* widget = new T(view);
    widget->setObjectName(name);
    widget->setGeometry(frame);
    widget->show();
    return widget;
}

} // namespace ornivel::test
