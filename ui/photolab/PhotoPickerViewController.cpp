/*
 * Runs the photo picker from building its sheet to handing over the result. Choosing a tab stores
 * the album, rebuilds the strip and asks the library for a new listing, which replaces the grid's
 * pictures when it reaches the main queue. Cells ask for missing thumbnails as they are built, and
 * each one that arrives reloads its own tile. Taps change the selection, which is kept apart from
 * the listing, so choices survive a change of album. Add, Cancel, the keys and closing the sheet
 * all end in one delivery, and only the first of them counts.
 */
#include "ui/photolab/PhotoPickerViewController.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/GridLayout.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/photos/PhotoLibrary.h"
#include "ui/photolab/PhotoPickerCell.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"
#include "ui/views/EmptyItemsCollectionBackgroundView.h"
#include "ui/views/TabbedHorizontalCollectionDataSource.h"
#include "ui/views/TabbedHorizontalCollectionView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace ornivel {

namespace {

// Once the cache holds this many thumbnails, the next arrival empties it whole before being
// stored.
constexpr int maxCachedThumbnails = 600;

// A tab of the album strip that carries its album along, so that a selected tab leads straight
// back to what the grid should list. No album stands for all photos.
class AlbumTab : public TabbedHorizontalCollectionDataSource {
public:
    AlbumTab(QString title, std::optional<PhotoAlbum> album) : m_title(std::move(title)), album(std::move(album)) {}
    QString title() const override { return m_title; }
    bool showsTrailingSeparator() const override { return false; }

    QString m_title;
    std::optional<PhotoAlbum> album;
};

Button* barButton(const QString& name, const QString& title, QWidget* parent)
{
    auto* button = new Button(title, parent);
    button->setObjectName(name);
    button->setFont(Typography::font(FontFace::SemiBold, 16));
    button->setTitleColor(UIColor::orNeutral(UIColor::primary()));
    button->setTitleColor(UIColor::orNeutral(UIColor::onSurfaceVariant2()), ControlState::Disabled);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

PhotoPickerViewController::PhotoPickerViewController(PhotoPickerConfiguration configuration)
    : m_configuration(configuration)
{
    // A negative limit becomes 0, which means any number of pictures.
    m_configuration.selectionLimit = std::max(0, m_configuration.selectionLimit);
    // A sheet, as the phone's picker: the screen beneath keeps its appearance (and its requests).
    setModalPresentationStyle(ModalPresentationStyle::PageSheet);
}

PhotoPickerViewController::~PhotoPickerViewController() = default;

PhotoLibrary& PhotoPickerViewController::library() const
{
    return m_configuration.library ? *m_configuration.library : PhotoLibrary::shared();
}

void PhotoPickerViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("PhotoPickerViewController"));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(4);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 4, 16, 4);
    m_cancelButton = barButton(QStringLiteral("cancelButton"), localized(QStringLiteral("Cancel")), root);
    bar->addWidget(m_cancelButton);
    m_titleLabel = new Label(root);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(Typography::font(FontFace::SemiBold, 17));
    m_titleLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_titleLabel, 1);
    m_addButton = barButton(QStringLiteral("addButton"), localized(QStringLiteral("Add")), root);
    // Hidden for a single choice, it keeps its room so that the title stays centred.
    QSizePolicy keepRoom = m_addButton->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_addButton->setSizePolicy(keepRoom);
    // Room for the count it shows once pictures are chosen ("Add (12)"), not only for "Add".
    m_addButton->setTitle(QStringLiteral("%1 (88)").arg(localized(QStringLiteral("Add"))));
    const int room = m_addButton->sizeHint().width() + 24;
    m_addButton->setTitle(localized(QStringLiteral("Add")));
    // Both buttons get the same minimum width, so the stretching title between them sits in the
    // middle of the bar.
    m_cancelButton->setMinimumWidth(room);
    m_addButton->setMinimumWidth(room);
    bar->addWidget(m_addButton);
    column->addLayout(bar);

    m_limitLabel = new Label(root);
    m_limitLabel->setObjectName(QStringLiteral("limitLabel"));
    m_limitLabel->setFont(Typography::font(FontFace::Regular, 13));
    m_limitLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_limitLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(m_limitLabel);

    m_albumStrip = new TabbedHorizontalCollectionView(root);
    m_albumStrip->setObjectName(QStringLiteral("albumStrip"));
    column->addWidget(m_albumStrip);

    auto layout = std::make_unique<GridLayout>(kColumns);
    layout->setInteritemSpacing(kSpacing);
    layout->setLineSpacing(kSpacing);
    m_grid = new EmptyBackgroundConfigurableCollectionView(std::move(layout), root);
    m_grid->setObjectName(QStringLiteral("photoGrid"));
    // The count over the grid is its heading: the grid is named by it, not read loose.
    Accessibility::setLabelFor(m_limitLabel, m_grid);
    column->addWidget(m_grid, 1);
    setView(root);
}

void PhotoPickerViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    LayerHost::of(view()).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    m_empty = new EmptyItemsCollectionBackgroundView;
    m_empty->setObjectName(QStringLiteral("emptyView"));
    m_empty->configure(std::nullopt, localized(QStringLiteral("No Photos")),
                       tr("Pictures in %1 and its folders appear here.").arg(library().rootPath()));
    m_empty->hide();
    m_grid->setCustomEmptyBackgroundView(m_empty);
    m_grid->setBackgroundView(m_empty);
    m_grid->registerCell<PhotoPickerCell>(PhotoPickerCell::kReuseIdentifier);
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);
    m_albumStrip->setDelegate(this);
    view()->installEventFilter(this);
    // A plain widget takes no keyboard focus by default, and without focus the key presses handled
    // in eventFilter would not reach it.
    view()->setFocusPolicy(Qt::StrongFocus);

    // Closing the sheet by hand (Escape, a drag down, a tap beside it) is a cancel.
    if (SheetPresentationController* sheet = sheetPresentationController())
        connect(sheet, &SheetPresentationController::didDismiss, this, [this] { cancel(); });

    // With a limit of 1 the tap itself delivers, so there is nothing to add.
    m_addButton->setVisible(m_configuration.selectionLimit != 1);
    connect(m_cancelButton, &Button::clicked, this, [this] { cancel(); });
    connect(m_addButton, &Button::clicked, this, [this] { finish(); });

    reloadAlbums();
    reload();
    updateBar();
}

bool PhotoPickerViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Asks for the view only if it is loaded, so that an event can't cause it to be built here.
    // Escape cancels; Return and Enter finish only when something is chosen, and otherwise pass on
    // to the base class.
    if (watched == viewIfLoaded() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            cancel();
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_selection.empty()) {
            finish();
            return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}

void PhotoPickerViewController::reloadAlbums()
{
    // Fetched anew each time the strip is rebuilt, so the tabs follow the albums the library has
    // now.
    m_albums = library().fetchAlbums();
    QList<TabbedHorizontalCollectionView::Tab> tabs;
    tabs.append(std::make_shared<AlbumTab>(localized(QStringLiteral("All Photos")), std::nullopt));
    int selected = 0;
    for (const PhotoAlbum& album : m_albums) {
        // Compared before the tab is appended, when the size of the list is the index this album
        // is about to get. "All Photos" holds 0, so the second album gets 2.
        if (m_currentAlbum && album.path == m_currentAlbum->path) selected = int(tabs.size());
        tabs.append(std::make_shared<AlbumTab>(album.title, album));
    }
    m_albumStrip->setDataSource(tabs);
    m_albumStrip->setSelectedDataIndex(selected);
    // With no albums, "All Photos" would be the only tab, so the strip is hidden.
    m_albumStrip->setVisible(!m_albums.empty());
    m_albumStrip->tabsCollectionView()->reloadData();
}

void PhotoPickerViewController::didSelectTab(std::shared_ptr<const TabbedHorizontalCollectionDataSource> tab)
{
    // A tab of another type is ignored. An AlbumTab without an album is passed on and shows all
    // photos.
    auto album = std::dynamic_pointer_cast<const AlbumTab>(tab);
    if (album) showAlbum(album->album);
}

void PhotoPickerViewController::showAlbum(const std::optional<PhotoAlbum>& album)
{
    // Stored even before the view exists: viewDidLoad then lists this album first.
    m_currentAlbum = album;
    if (isViewLoaded()) {
        reloadAlbums();
        reload();
        updateBar();
    }
}

void PhotoPickerViewController::reload()
{
    // Numbers each request so that late answers can be told apart. If album A was asked for as 4
    // and album B as 5, A's listing arrives with 4, no longer matches and is dropped. Until the
    // matching one arrives, the grid keeps the previous pictures.
    const int generation = ++m_generation;
    m_loading = true;
    // Turns null when the picker is destroyed, so a listing that arrives after that is dropped
    // instead of reaching a dead object. It is checked on the main queue, where the members are
    // changed.
    QPointer<PhotoPickerViewController> self(this);
    library().requestAssets(m_currentAlbum, [self, generation](std::vector<PhotoAsset> assets) {
        MainQueue::async([self, generation, assets = std::move(assets)]() mutable {
            // A listing for an album the user has left is dropped.
            if (!self || generation != self->m_generation) return;
            self->m_assets = std::move(assets);
            self->m_loading = false;
            if (self->m_grid) self->m_grid->reloadData();
            emit self->assetsChanged();
        });
    });
}

void PhotoPickerViewController::updateBar()
{
    // The bar's labels and buttons are made together in loadView, so a missing title means none of
    // them exist yet.
    if (!m_titleLabel) return;
    m_titleLabel->setText(m_currentAlbum ? m_currentAlbum->title : localized(QStringLiteral("Photos")));
    const int limit = m_configuration.selectionLimit;
    const int count = int(m_selection.size());
    m_addButton->setEnabled(count > 0);
    m_addButton->setTitle(count > 0 ? QStringLiteral("%1 (%2)").arg(localized(QStringLiteral("Add"))).arg(count)
                                    : localized(QStringLiteral("Add")));
    if (limit == 1) m_limitLabel->setText(tr("Choose a picture"));
    else if (limit == 0) m_limitLabel->setText(tr("Choose pictures"));
    else m_limitLabel->setText(tr("%1 of %2 chosen").arg(count).arg(limit));
    if (m_grid) m_grid->setAccessibleName(m_limitLabel->text());
}

// Finds the asset by path, not by its place in the grid, which changes with the album. The result
// is its position plus one, which leaves 0 free to mean not chosen.
int PhotoPickerViewController::selectionNumber(const PhotoAsset& asset) const
{
    const auto found = std::find_if(m_selection.begin(), m_selection.end(),
                                    [&](const PhotoAsset& chosen) { return chosen.path == asset.path; });
    return found == m_selection.end() ? 0 : int(found - m_selection.begin()) + 1;
}

bool PhotoPickerViewController::toggleAsset(int index)
{
    // Nothing can be changed after the delivery, and an index outside the current listing is
    // refused.
    if (m_delivered || index < 0 || index >= int(m_assets.size())) return false;
    const PhotoAsset asset = m_assets[size_t(index)];
    // A single choice replaces the selection and is delivered at once, without refreshing the bar
    // or the grid.
    if (m_configuration.selectionLimit == 1) {
        m_selection = {asset};
        emit selectionChanged();
        deliver(m_selection);
        return true;
    }
    if (const int number = selectionNumber(asset); number > 0) {
        // Number n sits at position n - 1. The later choices move up: taking out the second of
        // three turns number 3 into 2.
        m_selection.erase(m_selection.begin() + (number - 1));
    } else {
        // Only a new choice is refused at the limit; taking one back still works. A limit of 0
        // skips the check.
        if (m_configuration.selectionLimit > 0 && int(m_selection.size()) >= m_configuration.selectionLimit) return false;
        m_selection.push_back(asset);
    }
    updateBar();
    // One tap can renumber other tiles, and reaching or leaving the limit dims or clears the
    // unchosen ones, so the whole grid is rebuilt.
    if (m_grid) m_grid->reloadData();
    emit selectionChanged();
    return true;
}

void PhotoPickerViewController::finish()
{
    if (m_selection.empty()) return;
    deliver(m_selection);
}

void PhotoPickerViewController::cancel() { deliver({}); }

void PhotoPickerViewController::deliver(std::vector<PhotoAsset> results)
{
    // One answer per picker: a second tap while it goes away must not pick again.
    if (m_delivered) return;
    // Set before the receiver is called: if it dismisses the sheet from within the call and that
    // leads to cancel(), the second delivery stops at the check above. The flag is set even when
    // there is no delegate.
    m_delivered = true;
    if (PhotoPickerDelegate* receiver = delegate()) receiver->photoPickerDidFinishPicking(*this, results);
}

int PhotoPickerViewController::numberOfItems(CollectionView&, int) { return int(m_assets.size()); }

CollectionViewCell* PhotoPickerViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<PhotoPickerCell>(PhotoPickerCell::kReuseIdentifier, path);
    if (!cell || path.item < 0 || path.item >= int(m_assets.size())) return cell;
    const PhotoAsset& asset = m_assets[size_t(path.item)];
    const int number = selectionNumber(asset);
    // Once the limit is reached, the unchosen pictures are dimmed to show that they can't be
    // added. With a limit of 0 the grid is never full.
    const bool full = m_configuration.selectionLimit > 1 && int(m_selection.size()) >= m_configuration.selectionLimit;
    cell->setPlace(path.item, int(m_assets.size()));
    // A thumbnail not read yet comes back as a null image, which the cell shows as an empty tile.
    cell->configure(m_thumbnails.value(asset.path), number, full && number == 0);
    cell->setObjectName(QStringLiteral("photoCell%1").arg(path.item));
    // Tests for the key, not for a usable image, so a failed read stored as a null image counts as
    // answered.
    if (!m_thumbnails.contains(asset.path)) {
        const auto attributes = collection.layoutAttributesForItem(path);
        const QSizeF side = attributes ? attributes->frame.size() : QSizeF(100, 100);
        const double ratio = collection.devicePixelRatioF();
        // The box is in device pixels, rounded to the nearest: a side of 98.5 at a ratio of 1.5 is
        // 147.75 and becomes 148.
        requestThumbnail(asset, QSize(int(side.width() * ratio + 0.5), int(side.height() * ratio + 0.5)));
    }
    return cell;
}

void PhotoPickerViewController::requestThumbnail(const PhotoAsset& asset, QSize box)
{
    // A cell may be rebuilt many times while its thumbnail is being read, and only the first build
    // sends a request.
    if (m_pendingThumbnails.contains(asset.path)) return;
    m_pendingThumbnails.insert(asset.path);
    QPointer<PhotoPickerViewController> self(this);
    library().requestThumbnail(asset, box, [self, path = asset.path](QImage thumbnail) {
        MainQueue::async([self, path, thumbnail = std::move(thumbnail)] {
            if (!self) return;
            self->m_pendingThumbnails.remove(path);
            // Tiles on screen hold their own image, so emptying the cache does not blank them. A
            // thumbnail that was dropped is requested again when its cell is next built.
            if (self->m_thumbnails.size() >= maxCachedThumbnails) self->m_thumbnails.clear();
            // A picture that cannot be read keeps the empty tile and is not asked for again.
            self->m_thumbnails.insert(path, thumbnail);
            if (!self->m_grid) return;
            // Looks the picture up by path, because the listing may have changed since the
            // request. If it is not in the current album, the thumbnail just stays cached.
            for (size_t i = 0; i < self->m_assets.size(); ++i)
                if (self->m_assets[i].path == path) self->m_grid->reloadItems({IndexPath{0, int(i)}});
        });
    });
}

void PhotoPickerViewController::didSelectItem(CollectionView& collection, const IndexPath& path)
{
    // The collection's own selection is undone at once, because choices are tracked in
    // m_selection, and the same tile must be free to be tapped again.
    collection.deselectItem(path, false);
    toggleAsset(path.item);
}

} // namespace ornivel
