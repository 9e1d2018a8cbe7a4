#pragma once

#include "data/storage/PromptData.h"
#include "platform/reactive/Published.h"

#include <QList>

namespace ornivel {

// The entries the prompt-history sheet lists; the screen fills it.
class PromptHistoryViewModel {
public:
    Published<QList<PromptData>> allPrompts;
};

} // namespace ornivel
