#pragma once

#include "platform/kit/base/WeakDelegate.h"
#include "ui/controls/SearchExpandableComponentViewDelegate.h"

#include <QWidget>

namespace ornivel {
class Button;
class Label;
class TextField;

// The header of the pickers: a close button, a title and a search button that turns the row into
// a search field with its own cancel button. Every edit of the field goes to the delegate;
// cancelling clears the field, reports the empty text once and turns the row back.
class SearchExpandableComponentView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kFadeDuration = 0.12;
    static constexpr double kTransitionDuration = 0.12;
    static constexpr double kHeight = 56;

    explicit SearchExpandableComponentView(QWidget* parent = nullptr);

    SearchExpandableComponentViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(SearchExpandableComponentViewDelegate* delegate) { m_delegate.reset(delegate); }

    QWidget* contentView() const { return m_contentView; }
    Button* topLeadingCancelButton() const { return m_topLeadingCancelButton; }
    Label* titleLabel() const { return m_titleLabel; }
    Button* searchButton() const { return m_searchButton; }
    QWidget* searchFieldContainerView() const { return m_searchFieldContainerView; }
    TextField* searchField() const { return m_searchField; }
    Button* searchFieldCancelButton() const { return m_searchFieldCancelButton; }

    virtual void setupSearchField();
    virtual void clearAndCollapse();
    virtual void expand();
    virtual void notifySearchTextChanged();

    // Expanded: the field shown and the search button hidden (the fade may still run).
    bool isExpanded() const;
    // Escape or Alt+Left: an open search closes as its cancel button closes it; false when no
    // search is open (from its opening on, to its closing), so the key goes on to the screen.
    bool handleBackKey();

    QSize sizeHint() const override { return {390, int(kHeight)}; }

public slots:
    void didTapTopLeadingCancelButton();
    void didTapSearchButton();
    void didTapSearchFieldCancelButton();
    void editingDidChangeInSearchField();

protected:
    bool event(QEvent* event) override;

private:
    void loadContent();
    void collapse();
    void setExpandedViews(bool expanded);

    WeakDelegate<SearchExpandableComponentViewDelegate> m_delegate;
    QWidget* m_contentView = nullptr;
    Button* m_topLeadingCancelButton = nullptr;
    Label* m_titleLabel = nullptr;
    Button* m_searchButton = nullptr;
    QWidget* m_searchFieldContainerView = nullptr;
    TextField* m_searchField = nullptr;
    Button* m_searchFieldCancelButton = nullptr;
    quint64 m_generation = 0;
    bool m_open = false;
    bool m_focusSearchButtonOnceShown = false; // the keys were in the field when it closed
};

} // namespace ornivel
