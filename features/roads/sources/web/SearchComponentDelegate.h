#pragma once

#include <QString>

namespace ornivel {

// The owner of a search component: the source screen that runs the searches.
class SearchComponentDelegate {
public:
    virtual ~SearchComponentDelegate() = default;
    // Return in the field (its text, empty when none) or a tapped keyword.
    virtual void searchDidSubmit(const QString& text) = 0;
    virtual void searchTextDidChange(const QString& text) = 0;
    virtual void searchDidClear() = 0;
};

} // namespace ornivel
