#pragma once

namespace ornivel {

struct ImageRemixDetail;

// The host of the remix edit sheet (the text-to-image result screen): it runs the edited remix.
class IREditDelegate {
public:
    virtual ~IREditDelegate() = default;
    virtual void editSheetDidRequestRemix(const ImageRemixDetail& request) = 0;
    // The sheet went with a prompt free of banned words.
    virtual void editSheetDidClose(const ImageRemixDetail& request) = 0;
};

} // namespace ornivel
