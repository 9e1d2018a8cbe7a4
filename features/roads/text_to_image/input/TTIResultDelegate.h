#pragma once

namespace ornivel {

struct TextToImageDetail;

// How a result screen hands the job, as the user left it there, back to the input that pushed it.
class TTIResultDelegate {
public:
    virtual ~TTIResultDelegate() = default;
    virtual void loadDetail(const TextToImageDetail& detail) = 0;
};

} // namespace ornivel
