#pragma once

#include "features/roads/sources/web/SearchComponentDelegate.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QStringList>
#include <QWidget>

namespace ornivel {

class Button;
class CollectionView;
class DesignableUITextField;

// The search bar of the web sources: a query field with a clear button above a strip of keyword
// chips that wrap from the left. Typing, Return, a tapped chip and the clear button are told to
// the delegate; the owner sets the chips.
class SearchComponent : public QWidget, private CollectionViewDataSource, private CollectionViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* xibID = "SearchComponent";
    static constexpr int kFieldHeight = 44;

    explicit SearchComponent(QWidget* parent = nullptr);
    ~SearchComponent() override;

    void setDelegate(SearchComponentDelegate* delegate) { m_delegate.reset(delegate); }
    SearchComponentDelegate* delegate() const { return m_delegate.get(); }

    QStringList tags() const { return m_tags; }
    // The owner reloads the strip after setting the chips.
    void setTags(const QStringList& tags) { m_tags = tags; }
    void reloadTags();

    QWidget* searchContainer() const { return m_searchContainer; }
    CollectionView* tagCollectionView() const { return m_tagCollectionView; }
    Button* clearBtn() const { return m_clearBtn; }
    DesignableUITextField* searchField() const { return m_searchField; }

    virtual void clearSearch();

private:
    void setup();
    void onReturn();
    void textFieldDidChange(const QString& text);
    void editingDidBegin();
    void editingDidEnd();

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView& view, const IndexPath& path) override;
    void didSelectItem(CollectionView& view, const IndexPath& path) override;

    WeakDelegate<SearchComponentDelegate> m_delegate;
    QStringList m_tags;
    QWidget* m_searchContainer = nullptr;
    CollectionView* m_tagCollectionView = nullptr;
    Button* m_clearBtn = nullptr;
    DesignableUITextField* m_searchField = nullptr;
};

} // namespace ornivel
