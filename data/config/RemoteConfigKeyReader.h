#pragma once

#include "data/config/RemoteConfigRepositoryProtocol.h"

#include <memory>
#include <type_traits>

namespace ornivel {

// A remote-configuration reader: the use case that stands for one key. Its execute() is the
// repository's read of that key, asked again on every call. Each reader is this template under
// its own name, e.g.
//   using GetTTIModels = RemoteConfigKeyReader<GetTTIModelsProtocol, &RemoteConfigRepositoryProtocol::getTTIModels>;
template <typename Protocol, auto Read>
class RemoteConfigKeyReader : public Protocol {
public:
    using Value = std::invoke_result_t<decltype(Read), const RemoteConfigRepositoryProtocol&>;

    explicit RemoteConfigKeyReader(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo)
        : remoteRepo(std::move(remoteRepo))
    {
    }

    Value execute() const override { return ((*remoteRepo).*Read)(); }

    const std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo;
};

} // namespace ornivel
