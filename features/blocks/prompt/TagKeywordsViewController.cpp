/*
 * Builds the keyword picker sheet and keeps its widgets in step with the view model it owns. Taps
 * on a group, a chip or a cross change the view model, and the sinks set up in bindViewModel carry
 * new groups, keywords and choices back to the widgets. The chips draw from dataset, a copy of the
 * last keyword list that was not empty, and compare each keyword with the current choice. The
 * widgets must exist before setupViews runs, and the sinks are held from viewWillAppear to
 * viewDidDisappear. Add, Update and Clear leave through report, while Cancel dismisses without it.
 */
#include "features/blocks/prompt/TagKeywordsViewController.h"

#include "features/blocks/prompt/GenreCollectionView.h"
#include "features/blocks/prompt/SelectedTagsCell.h"
#include "features/blocks/prompt/SelectedTagsView.h"
#include "features/blocks/prompt/TagKeywordViewDelegate.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "ui/controls/CancelButton.h"
#include "ui/layout/AlignedCollectionViewFlowLayout.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

// The view model exists from construction on, so the choice and the catalogue can be set before
// any widget has been built.
TagKeywordsViewController::TagKeywordsViewController(TagKeywordViewModel::CatalogueReader reader)
    : ViewController(TagKeywordPicking::kIdentifier), m_viewModel(std::make_unique<TagKeywordViewModel>(std::move(reader)))
{
}

TagKeywordsViewController::~TagKeywordsViewController() = default;

// Returns null once a delegate that is a QObject has been destroyed, because the guard then reads
// null while the raw pointer would dangle. A delegate that is not a QObject cannot be tracked this
// way: it is returned as it was set, so it must outlive the controller or be reset to null.
TagKeywordViewDelegate* TagKeywordsViewController::delegate() const
{
    if (m_delegateIsObject && !m_delegateGuard) return nullptr;
    return m_delegate;
}

void TagKeywordsViewController::setTagKeywordDelegate(TagKeywordViewDelegate* delegate)
{
    m_delegate = delegate;
    // The cast goes across from the interface to QObject and yields null when the object is not
    // one. The flag below remembers that result, since a null guard alone could mean either "never
    // a QObject" or "already destroyed".
    m_delegateGuard = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = m_delegateGuard != nullptr;
}

// Replaces the whole choice. Call it before the sheet appears, as viewWillAppear picks the Add or
// the Update button by whether this list is empty.
void TagKeywordsViewController::setSelectedKeywords(const QStringList& keywords)
{
    m_viewModel->selectedKeywords = keywords;
}

void TagKeywordsViewController::useNegativePromptTags()
{
    // The flag must change first: loadTags takes no argument, so the flag is what tells it which
    // catalogue is wanted.
    m_viewModel->isPromptTags = false;
    m_viewModel->loadTags();
}

// Creates the widgets under one root, which owns them, and leaves the cell registration and the
// delegates to setupViews. The member pointers are plain views into that tree and are null until
// this has run.
void TagKeywordsViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(TagKeywordPicking::kIdentifier);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 20, 0, 16);
    column->setSpacing(12);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 0, 16, 0);
    auto* tagIcon = new ImageView(root);
    tagIcon->setObjectName(QStringLiteral("tagIcon"));
    tagIcon->setImage(ImageAssets::named(QStringLiteral("tagKeywords")));
    tagIcon->setRenderingMode(ImageRenderingMode::Template);
    tagIcon->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    tagIcon->setFixedSize(24, 24);
    bar->addWidget(tagIcon);
    auto* title = new Label(localized(QStringLiteral("Keywords")), root);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setFont(Typography::font(FontFace::SemiBold, 18));
    title->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    bar->addWidget(title, 1);
    m_cancelBtn = new CancelButton(root);
    m_cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    connect(m_cancelBtn, &Button::clicked, this, [this] { didTapCancelButton(); });
    bar->addWidget(m_cancelBtn);
    column->addLayout(bar);

    m_genreView = new GenreCollectionView(root);
    column->addWidget(m_genreView);

    auto chips = std::make_unique<AlignedCollectionViewFlowLayout>(HorizontalAlignment::left);
    chips->setSectionInset(QMarginsF(16, 0, 16, 0));
    chips->setMinimumInteritemSpacing(8);
    chips->setMinimumLineSpacing(10);
    m_tagsCollectionView = new CollectionView(std::move(chips), root);
    m_tagsCollectionView->setObjectName(QStringLiteral("tagsCollectionView"));
    // The chip list is given the stretch in the column, so it takes the spare height while the
    // other parts keep to their own.
    column->addWidget(m_tagsCollectionView, 1);

    auto* chosenTitle = new Label(localized(QStringLiteral("Selected keywords")), root);
    chosenTitle->setObjectName(QStringLiteral("selectedTitleLabel"));
    chosenTitle->setFont(Typography::font(FontFace::SemiBold, 14));
    chosenTitle->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    chosenTitle->setContentsMargins(20, 0, 20, 0);
    column->addWidget(chosenTitle);
    m_selectedTagView = new SelectedTagsView(root);
    column->addWidget(m_selectedTagView);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 4, 16, 0);
    buttons->setSpacing(12);
    auto makeButton = [root](const QString& name, const QString& title) {
        auto* button = new Button(root);
        button->setObjectName(name);
        button->setTitle(localized(title));
        button->setFont(Typography::font(FontFace::SemiBold, 16));
        // Half the fixed height of 48, which makes the ends of the button full half circles.
        button->setCornerRadius(24);
        button->setFixedHeight(48);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    m_clearBtn = makeButton(QStringLiteral("clearBtn"), QStringLiteral("Clear"));
    m_addKeywordBtn = makeButton(QStringLiteral("addKeywordBtn"), QStringLiteral("Add keywords"));
    m_updateBtn = makeButton(QStringLiteral("updateBtn"), QStringLiteral("Update keywords"));
    // A hidden widget takes no room in the layout, so with either Add or Update on show the split
    // is 1 to 2. In a sheet 360 wide, 360 - 32 for the margins - 12 for the gap leaves 316: about
    // 105 for Clear and 211 for the other button, if their minimum widths allow it.
    buttons->addWidget(m_clearBtn, 1);
    buttons->addWidget(m_addKeywordBtn, 2);
    buttons->addWidget(m_updateBtn, 2);
    column->addLayout(buttons);
    connect(m_clearBtn, &Button::clicked, this, [this] { clearSelected(); });
    connect(m_addKeywordBtn, &Button::clicked, this, [this] { addKeywordsTapped(); });
    connect(m_updateBtn, &Button::clicked, this, [this] { updateKeywordsAction(); });
    setView(root);
}

void TagKeywordsViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setupViews();
}

void TagKeywordsViewController::setupViews()
{
    // Update starts disabled and dimmed. Its enabled state and opacity then follow
    // isUpdateEnabled, not the choice, which is why showSelection and showEmptySelection leave it
    // alone.
    styleButton(m_updateBtn, UIColor::onSurfaceHighest(), UIColor::surfaceContainerHighest(), false);
    // The cell type is registered before the data source is set, so cellForItem has something to
    // dequeue when the list first asks.
    m_tagsCollectionView->registerCell<SelectedTagsCell>(SelectedTagsCell::kReuseIdentifier);
    m_tagsCollectionView->setDataSource(this);
    m_tagsCollectionView->setDelegate(this);
    m_genreView->delegate = this;
    m_selectedTagView->delegate = this;
}

void TagKeywordsViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    bindViewModel();
    // Add or Update is settled once for each appearance. A sheet that opens with nothing chosen
    // keeps Add even after three chips have been picked, and one that opens with a choice keeps
    // Update even if that is emptied.
    const bool empty = m_viewModel->selectedKeywords.value().isEmpty();
    m_addKeywordBtn->setVisible(empty);
    m_updateBtn->setVisible(!empty);
}

void TagKeywordsViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    m_cancellables.clear();
}

// Ties each published value to the widgets that show it. Old subscriptions are dropped first, so
// binding again on the next appearance does not run every sink twice.
void TagKeywordsViewController::bindViewModel()
{
    m_cancellables.clear();
    // An empty list is no catalogue yet: what the strip and the chips show stays.
    m_cancellables.push_back(m_viewModel->tags.sink([this](const QStringList& tags) {
        if (tags.isEmpty()) return;
        m_genreView->dataset = tags;
        // A new catalogue brings new groups, so the strip goes back to the first one instead of
        // keeping a position that belonged to the old list.
        m_genreView->selectedIndex = 0;
        m_genreView->reloadData();
    }));
    m_cancellables.push_back(m_viewModel->keywords.sink([this](const QStringList& keywords) {
        if (keywords.isEmpty()) return;
        // dataset has to be replaced before the reload, since the item count, the sizes and the
        // cells are all read from it. The offset then goes back to the top, as the old scroll
        // position belonged to other keywords.
        dataset = keywords;
        m_tagsCollectionView->reloadData();
        m_tagsCollectionView->setContentOffset(QPointF(0, 0), true);
    }));
    m_cancellables.push_back(m_viewModel->selectedKeywords.sink([this](const QStringList& chosen) {
        // The chips are reloaded as well as the chosen row, because cellForItem decides each
        // chip's style from the choice.
        m_tagsCollectionView->reloadData();
        m_selectedTagView->dataset = chosen;
        m_selectedTagView->reloadTags();
        if (chosen.isEmpty()) showEmptySelection();
        else showSelection();
    }));
    m_cancellables.push_back(m_viewModel->isUpdateEnabled.sink([this](bool enabled) {
        m_updateBtn->setEnabled(enabled);
        ViewAlpha::setAlpha(m_updateBtn, enabled ? 1.0 : 0.38);
    }));
}

// Sets colours, enabled state and opacity together, so that a button cannot look active while it
// is disabled. A missing colour falls back to the neutral one through orNeutral.
void TagKeywordsViewController::styleButton(Button* button, const std::optional<Color>& tint,
                                            const std::optional<Color>& background, bool enabled)
{
    button->setTitleColor(UIColor::orNeutral(tint));
    button->setTintColor(UIColor::orNeutral(tint));
    button->setBackgroundColor(UIColor::orNeutral(background));
    button->setEnabled(enabled);
    ViewAlpha::setAlpha(button, enabled ? 1.0 : 0.38);
}

void TagKeywordsViewController::showSelection()
{
    styleButton(m_clearBtn, UIColor::error(), UIColor::errorContainer(), true);
    styleButton(m_addKeywordBtn, UIColor::onSurfaceHighest(), UIColor::surfaceContainerHighest(), true);
}

void TagKeywordsViewController::showEmptySelection()
{
    styleButton(m_clearBtn, UIColor::onSurfaceHighest(), UIColor::surfaceContainerHighest(), false);
    styleButton(m_addKeywordBtn, UIColor::onSurfaceHighest(), UIColor::surfaceContainerHighest(), false);
}

// The common way out for Add, Update and Clear. The delegate gets the keywords while the sheet is
// still up, and hears that the picker has closed from the completion of the dismissal.
void TagKeywordsViewController::report(const QStringList& keywords)
{
    if (TagKeywordViewDelegate* d = delegate()) d->didSelectKeywords(keywords);
    // The completion runs later, when the controller may be gone, so it holds a guarded pointer.
    // It also asks for the delegate again, as that may have been destroyed in the meantime.
    const QPointer<TagKeywordsViewController> self(this);
    dismiss(true, [self] {
        if (!self) return;
        if (TagKeywordViewDelegate* d = self->delegate()) d->keywordPickerDidClose();
    });
}

// Empties the choice and closes the sheet in one step, so the delegate receives an empty list and
// not the keywords chosen before.
void TagKeywordsViewController::clearSelected()
{
    m_viewModel->selectedKeywords = QStringList();
    report({});
}

void TagKeywordsViewController::addKeywordsTapped()
{
    report(m_viewModel->selectedKeywords.value());
}

void TagKeywordsViewController::updateKeywordsAction()
{
    report(m_viewModel->selectedKeywords.value());
}

// Bypasses report, so the delegate hears neither of a list nor of the closing, and changes made in
// the sheet are not handed over.
void TagKeywordsViewController::didTapCancelButton()
{
    dismiss(true);
}

int TagKeywordsViewController::numberOfItems(CollectionView&, int)
{
    return int(dataset.size());
}

CollectionViewCell* TagKeywordsViewController::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = view.dequeueReusableCell<SelectedTagsCell>(SelectedTagsCell::kReuseIdentifier, path);
    if (!cell) return nullptr;
    // value gives an empty string for an index outside the list, so a stale path yields a chip
    // without text instead of a failed access.
    const QString keyword = dataset.value(path.item);
    cell->index = path.item;
    cell->setName(keyword);
    cell->applyPickerStyle();
    // The match is on the exact text, case included. A keyword chosen from another group or handed
    // in from outside is marked here too if the texts are equal.
    if (m_viewModel->selectedKeywords.value().contains(keyword)) cell->applySelectedStyle();
    else cell->applyUnselectedStyle();
    return cell;
}

std::optional<QSizeF> TagKeywordsViewController::sizeForItem(CollectionView&, const IndexPath& path)
{
    return SelectedTagsCell::size(dataset.value(path.item), false);
}

void TagKeywordsViewController::didSelectItem(CollectionView&, const IndexPath& path)
{
    // at requires a valid index, so a path left over from a longer list is dropped here.
    if (path.item < 0 || path.item >= dataset.size()) return;
    m_viewModel->toggleKeyword(dataset.at(path.item));
    m_tagsCollectionView->reloadData();
}

void TagKeywordsViewController::didSelectGenre(int index)
{
    // The index is stored first because showKeywordsOfSelectedTag takes no argument and depends on
    // it. The chips change when the keywords sink delivers a list that is not empty.
    m_viewModel->selectedIndex = index;
    m_viewModel->showKeywordsOfSelectedTag();
}

// Passes the position and not the text, since duplicates may stand in the choice and the text
// alone would not tell which one was tapped. The row shows the choice in its own order, so the
// positions agree.
void TagKeywordsViewController::didRemoveTag(int index)
{
    m_viewModel->removeKeyword(index);
}

} // namespace ornivel
