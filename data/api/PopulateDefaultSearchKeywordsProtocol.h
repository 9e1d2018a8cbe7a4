#pragma once

#include "data/api/OnlineAssetsCompletions.h"

#include <QString>
#include <QStringList>

namespace ornivel {

// The keywords the web picture sources offer before the user types; synchronous, sends nothing.
class PopulateDefaultSearchKeywordsProtocol {
public:
    virtual ~PopulateDefaultSearchKeywordsProtocol() = default;

    virtual QStringList execute() = 0;
};

} // namespace ornivel
