#pragma once

namespace ornivel {

struct ImageRemixDetail;

// The remix input as its result screen sees it: the job of the last run comes back to it.
class IRResultDelegate {
public:
    virtual ~IRResultDelegate() = default;
    virtual void loadDetail(const ImageRemixDetail& detail) = 0;
};

} // namespace ornivel
