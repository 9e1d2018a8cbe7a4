#pragma once

#include "platform/core/Result.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace ornivel {

class ConsentFormView;
class ConsentInformation;

// A loaded consent form. It is shown once, as our own dialog over the window of the widget it
// is presented from; the user's answer goes to the consent information it came from.
//
// Main thread only; made with std::make_shared. While the dialog is up it holds the form.
class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    using Completion = std::function<void(std::optional<PlatformError>)>;

    explicit ConsentForm(std::weak_ptr<ConsentInformation> information);
    ~ConsentForm();

    // The completion runs once, later, on the main thread: with nothing when the user closed
    // the form (the consent status then tells what was chosen), with an error when there is
    // nothing to show it over, the form was presented before, its window went away first, or
    // the answer could not be saved.
    void present(QWidget* from, Completion completion);

    bool wasPresented() const { return m_presented; }
    // The dialog while it is on screen.
    ConsentFormView* view() const;

private:
    void finish(std::optional<PlatformError> error);

    std::weak_ptr<ConsentInformation> m_information;
    QPointer<ConsentFormView> m_view;
    Completion m_completion;
    bool m_presented = false;
};

} // namespace ornivel
