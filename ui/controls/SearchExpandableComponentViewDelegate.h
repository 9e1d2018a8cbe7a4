#pragma once

#include <QString>

namespace ornivel {
class SearchExpandableComponentView;

// What a picker hears from its search header: the close request and every change of the text.
class SearchExpandableComponentViewDelegate {
public:
    virtual ~SearchExpandableComponentViewDelegate() = default;
    virtual void searchExpandableViewDidTapClose(SearchExpandableComponentView* view) = 0;
    virtual void searchExpandableView(SearchExpandableComponentView* view, const QString& didChangeSearchText) = 0;
};

} // namespace ornivel
