#pragma once

namespace ornivel {

// A category of the strip was tapped.
class GenreCollectionDelegate {
public:
    virtual ~GenreCollectionDelegate() = default;
    virtual void didSelectGenre(int index) = 0;
};

} // namespace ornivel
