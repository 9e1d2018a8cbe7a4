#pragma once

#include "platform/dispatch/Scheduler.h"
#include "platform/kit/services/ShareSheet.h"

#include <QList>

namespace ornivel::test {

// Remembers what was shared and answers with the result the test chose.
class RecordingShareSheet : public ShareSheet {
public:
    void share(const QList<ShareItem>& items, ViewController* presenter, Completion completion) override
    {
        shared << items;
        presenters << presenter;
        const Result r = result;
        if (completion) Scheduler::current().schedule(0, nullptr, [completion, r] { completion(r); });
    }

    Result result{Activity::None, false};
    QList<QList<ShareItem>> shared;
    QList<ViewController*> presenters;
};

} // namespace ornivel::test
