#pragma once

namespace ornivel {

// Told once the user has accepted the photo-upload terms.
class pgInfoDelegate {
public:
    virtual ~pgInfoDelegate() = default;
    virtual void didAcceptTerms() = 0;
};

} // namespace ornivel
