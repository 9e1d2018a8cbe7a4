/*
 * Declares the picker as one object in several roles: the controller of the sheet, the
 * TagKeywordPicking interface its host talks to, and the data source and delegate of its own child
 * views. A host sets the delegate, the choice and, if needed, the negative catalogue, then
 * presents the sheet. From then on the view model holds the state, and the overrides below turn
 * taps into changes to it.
 */
#pragma once

#include "features/blocks/prompt/GenreCollectionDelegate.h"
#include "features/blocks/prompt/SelectedTagViewDelegate.h"
#include "features/blocks/prompt/TagKeywordPicking.h"
#include "features/blocks/prompt/TagKeywordViewModel.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/base/Color.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/reactive/AnyCancellable.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace ornivel {

class Button;
class CancelButton;
class CollectionView;
class GenreCollectionView;
class SelectedTagsView;
class TagKeywordViewDelegate;

// The keyword picker sheet: the catalogue's categories, the keywords of the one on show as chips
// that toggle, the chosen keywords with their crosses, and Clear, Add (or Update) and Cancel.
// Add, Update and Clear hand the list to the delegate, then tell it the sheet has gone.
class TagKeywordsViewController : public ViewController, public TagKeywordPicking, public CollectionViewDataSource,
                                  public CollectionViewDelegate, public GenreCollectionDelegate, public SelectedTagViewDelegate {
    Q_OBJECT
public:
    explicit TagKeywordsViewController(TagKeywordViewModel::CatalogueReader reader = {});
    ~TagKeywordsViewController() override;

    // The reference stays valid as long as the controller does, because the view model is created
    // in the constructor and is not replaced.
    TagKeywordViewModel& viewModel() { return *m_viewModel; }
    // The keywords behind the chips, where a cell's item number is the index into this list.
    // Change it together with a reload of the chip list, or the cells and the data no longer
    // match.
    QStringList dataset;
    TagKeywordViewDelegate* delegate() const;

    // TagKeywordPicking
    void setTagKeywordDelegate(TagKeywordViewDelegate* delegate) override;
    void setSelectedKeywords(const QStringList& keywords) override;
    void useNegativePromptTags() override;

    // These accessors return null until loadView has built the widgets.
    Button* updateBtn() const { return m_updateBtn; }
    Button* clearBtn() const { return m_clearBtn; }
    Button* addKeywordBtn() const { return m_addKeywordBtn; }
    CancelButton* cancelBtn() const { return m_cancelBtn; }
    GenreCollectionView* genreView() const { return m_genreView; }
    SelectedTagsView* selectedTagView() const { return m_selectedTagView; }
    CollectionView* tagsCollectionView() const { return m_tagsCollectionView; }

    virtual void bindViewModel();
    // Called by the sink on the choice: this one when the list is empty, showSelection otherwise.
    // They restyle Clear and Add.
    virtual void showEmptySelection();
    virtual void showSelection();
    virtual void setupViews();
    virtual void clearSelected();
    virtual void addKeywordsTapped();
    virtual void updateKeywordsAction();
    void didTapCancelButton();

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView&, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView&, const IndexPath& path) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;
    void didSelectGenre(int index) override;
    void didRemoveTag(int index) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    // Hands the list over, then dismisses. The order matters to the delegate, which gets the
    // keywords before the news that the picker has closed.
    void report(const QStringList& keywords);
    static void styleButton(Button* button, const std::optional<Color>& tint, const std::optional<Color>& background, bool enabled);

    std::unique_ptr<TagKeywordViewModel> m_viewModel;
    // Not owned. Read it through delegate(), which checks the guard first.
    TagKeywordViewDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateGuard; // when the delegate is a QObject, it may go first
    // Tells a delegate that was never a QObject, whose guard is always null, from one that was and
    // has been destroyed.
    bool m_delegateIsObject = false;
    // The running subscriptions to the view model. Their sinks use the widgets, and clearing the
    // list is how they are ended.
    std::vector<AnyCancellable> m_cancellables;
    Button* m_updateBtn = nullptr;
    Button* m_clearBtn = nullptr;
    Button* m_addKeywordBtn = nullptr;
    CancelButton* m_cancelBtn = nullptr;
    GenreCollectionView* m_genreView = nullptr;
    SelectedTagsView* m_selectedTagView = nullptr;
    CollectionView* m_tagsCollectionView = nullptr;
};

} // namespace ornivel
