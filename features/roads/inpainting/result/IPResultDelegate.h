#pragma once

namespace ornivel {

struct InpaintingDetail;

// How the inpainting result screen hands the job, as the user left it there, back to the input.
class IPResultDelegate {
public:
    virtual ~IPResultDelegate() = default;
    virtual void loadDetail(const InpaintingDetail& detail) = 0;
};

} // namespace ornivel
