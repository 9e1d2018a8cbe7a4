#pragma once

#include "platform/kit/services/ShareItem.h"

#include <QList>

#include <functional>
#include <memory>

namespace ornivel {

class ViewController;

// The share sheet: offers what can be done with the items. The completion runs once, on the
// main thread, with the activity chosen and whether it was carried out.
class ShareSheet {
public:
    enum class Activity { None, SaveToFile, Copy };
    struct Result {
        Activity activity = Activity::None;
        bool completed = false;
        bool operator==(const Result&) const = default;
    };
    using Completion = std::function<void(Result)>;

    virtual ~ShareSheet();

    virtual void share(const QList<ShareItem>& items, ViewController* presenter, Completion completion) = 0;

    static std::shared_ptr<ShareSheet> shared();
    static void setShared(std::shared_ptr<ShareSheet> sheet);
};

} // namespace ornivel
