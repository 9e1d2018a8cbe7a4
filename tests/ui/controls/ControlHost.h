#pragma once

#include "platform/kit/controllers/ViewController.h"

#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace ornivel::test {

// A screen that shows the controls a test builds, stacked at the top of its view.
class ControlHost : public ViewController {
public:
    using Build = std::function<void(QWidget* view, QVBoxLayout* layout)>;

    explicit ControlHost(Build build) : m_build(std::move(build)) {}

protected:
    void viewDidLoad() override
    {
        auto* layout = new QVBoxLayout(view());
        layout->setContentsMargins(16, 60, 16, 16);
        layout->setSpacing(16);
        m_build(view(), layout);
        layout->addStretch();
    }

private:
    Build m_build;
};

} // namespace ornivel::test
