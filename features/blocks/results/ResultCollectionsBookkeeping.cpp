/*
 * Answers questions about the result collections and makes changes to them, without keeping a
 * copy. Reads go to the list that m_collections holds, and changes go through its
 * modifyImageCollections, so the answers follow the list as it stands. A page's item is the index
 * of its collection, and the picture it stands for is that collection's selected one. Indexes are
 * tested before the list is indexed with them, and records are found by id.
 */
#include "features/blocks/results/ResultCollectionsBookkeeping.h"

#include "features/blocks/results/ResultCollectionsComponentDataSource.h"
#include "features/blocks/results/ResultPictureName.h"

namespace ornivel {

ResultCollectionsBookkeeping::ResultCollectionsBookkeeping(ResultCollectionsComponentDataSource& collections)
    : m_collections(collections)
{
}

const QList<ImagesCollectionData>& ResultCollectionsBookkeeping::collections() const
{
    return m_collections.imageCollections();
}

// The pointer leads into the list itself, so use it at once and do not keep it across a change to
// the collections.
const ImagesCollectionData* ResultCollectionsBookkeeping::collectionAt(const std::optional<IndexPath>& page) const
{
    if (!page || page->item < 0 || page->item >= collections().size()) return nullptr;
    return &collections().at(page->item);
}

// Null also for an empty collection, as no index is below a size of 0.
const ImageDataWrapper* ResultCollectionsBookkeeping::selectedWrapperAt(const std::optional<IndexPath>& page) const
{
    const ImagesCollectionData* collection = collectionAt(page);
    if (!collection || collection->selectedIndex < 0 || collection->selectedIndex >= collection->imageWrappers.size())
        return nullptr;
    return &collection->imageWrappers.at(collection->selectedIndex);
}

bool ResultCollectionsBookkeeping::isNsfwAt(const std::optional<IndexPath>& page) const
{
    const ImageDataWrapper* wrapper = selectedWrapperAt(page);
    // Looked up under the picture's present processed path. A path with no record reads as false,
    // and a mark stored under another path does not count.
    return wrapper && wrapper->imageProvider.nsfwRecords.value(wrapper->imageProvider.processedImagePath);
}

bool ResultCollectionsBookkeeping::hasFeedbackAt(const std::optional<IndexPath>& page) const
{
    const ImageDataWrapper* wrapper = selectedWrapperAt(page);
    return wrapper && wrapper->imageProvider.feedbackRecords.value(wrapper->imageProvider.processedImagePath);
}

std::optional<Image> ResultCollectionsBookkeeping::originalImageAt(const std::optional<IndexPath>& page) const
{
    const ImageDataWrapper* wrapper = selectedWrapperAt(page);
    if (!wrapper) return std::nullopt;
    std::optional<Image> original = wrapper->imageSettingsProvider.originalImage();
    // A present but null image is turned into none, so callers have one case to test.
    if (original && original->isNull()) return std::nullopt;
    return original;
}

std::optional<qsizetype> ResultCollectionsBookkeeping::indexOfCollection(const QString& id) const
{
    for (qsizetype i = 0; i < collections().size(); ++i)
        if (collections().at(i).id == id) return i;
    return std::nullopt;
}

bool ResultCollectionsBookkeeping::hasImage(qsizetype collection, qsizetype image) const
{
    return collection >= 0 && collection < collections().size() && image >= 0 &&
           image < collections().at(collection).imageWrappers.size();
}

// Zero-based place with all collections laid end to end. With collections of 3 and 2 pictures and
// index 1 selected in the second, it is 3 + 1 = 4. An invalid selection counts as the collection's
// first place.
qsizetype ResultCollectionsBookkeeping::placeOfSelected(qsizetype collection) const
{
    qsizetype place = 0;
    for (qsizetype i = 0; i < collection && i < collections().size(); ++i) place += collections().at(i).imageWrappers.size();
    if (collection >= 0 && collection < collections().size()) {
        const ImagesCollectionData& shown = collections().at(collection);
        if (shown.selectedIndex >= 0 && shown.selectedIndex < shown.imageWrappers.size()) place += shown.selectedIndex;
    }
    return place;
}

QString ResultCollectionsBookkeeping::pictureNameAt(const IndexPath& page) const
{
    const ImageDataWrapper* selected = selectedWrapperAt(page);
    const QString prompt = selected ? selected->imageSettingsProvider.prompt() : QString();
    return ResultPictureName::of(placeOfSelected(page.item), m_collections.totalImagesCount(), prompt);
}

// The last picture of all must stay, hence the total of at least 2. removeImage tests only that
// the picture exists, so this rule is kept by asking here first.
bool ResultCollectionsBookkeeping::canRemove(const ImagesCollectionData& collection, qsizetype image) const
{
    return image >= 0 && image < collection.imageWrappers.size() && m_collections.totalImagesCount() >= 2;
}

QList<QString> ResultCollectionsBookkeeping::allProcessedImagePaths() const
{
    QList<QString> paths;
    for (const ImagesCollectionData& collection : collections()) paths << collection.processedImagePaths();
    return paths;
}

// The new picture goes to the front and becomes the selected one; the older pictures each move up
// one index.
void ResultCollectionsBookkeeping::prependImage(qsizetype collection, const ImageDataWrapper& wrapper)
{
    if (collection < 0 || collection >= collections().size()) return;
    m_collections.modifyImageCollections([&](QList<ImagesCollectionData>& all) {
        ImagesCollectionData& changed = all[collection];
        changed.imageWrappers.prepend(wrapper);
        changed.selectedIndex = 0;
    });
}

bool ResultCollectionsBookkeeping::selectImage(qsizetype collection, qsizetype image)
{
    if (!hasImage(collection, image)) return false;
    m_collections.modifyImageCollections([&](QList<ImagesCollectionData>& all) { all[collection].selectedIndex = image; });
    return true;
}

void ResultCollectionsBookkeeping::revertSelectedCustomization(qsizetype collection)
{
    if (collection < 0 || collection >= collections().size()) return;
    m_collections.modifyImageCollections([&](QList<ImagesCollectionData>& all) {
        ImagesCollectionData& changed = all[collection];
        if (changed.selectedIndex >= 0 && changed.selectedIndex < changed.imageWrappers.size())
            changed.imageWrappers[changed.selectedIndex].imageProvider.revertLatestCustomization();
    });
}

ResultCollectionsBookkeeping::Removed ResultCollectionsBookkeeping::removeImage(qsizetype collection, qsizetype image)
{
    if (!hasImage(collection, image)) return Removed::Nothing;
    // Removing the only picture removes its collection too, so no empty page is left. The result
    // tells the caller which of the two went.
    if (collections().at(collection).imageWrappers.size() < 2) {
        m_collections.modifyImageCollections([&](QList<ImagesCollectionData>& all) { all.removeAt(collection); });
        return Removed::Collection;
    }
    m_collections.modifyImageCollections([&](QList<ImagesCollectionData>& all) {
        ImagesCollectionData& changed = all[collection];
        if (changed.selectedIndex != 0) changed.selectedIndex -= 1;
        changed.imageWrappers.removeAt(image);
    });
    return Removed::Picture;
}

// Works by ids, since an index can shift when pictures or collections are added or removed. Only
// the first record with the id is changed; false means that the collection or the record was not
// found.
bool ResultCollectionsBookkeeping::changeRecord(const QString& collectionId, const QString& providerId,
                                                const std::function<void(ImageProvider&)>& change)
{
    const auto found = indexOfCollection(collectionId);
    if (!found) return false;
    bool changed = false;
    // The flag is set inside the callback, so the result relies on the callback having run when
    // modifyImageCollections returns.
    m_collections.modifyImageCollections([&](QList<ImagesCollectionData>& all) {
        for (ImageDataWrapper& wrapper : all[*found].imageWrappers) {
            if (wrapper.imageProvider.id != providerId) continue;
            change(wrapper.imageProvider);
            changed = true;
            break;
        }
    });
    return changed;
}

bool ResultCollectionsBookkeeping::recordCustomization(const QString& collectionId, const QString& providerId,
                                                       ResultCustomizationType type, const QString& processedImagePath)
{
    return changeRecord(collectionId, providerId, [&](ImageProvider& record) { record.applyCustomization(type, processedImagePath); });
}

// Filed under the path in the record passed in, which need not be the stored record's present
// path. Marks are only added: with reportedNsfw false an earlier one stays.
bool ResultCollectionsBookkeeping::recordFeedback(const QString& collectionId, const ImageProvider& record, bool reportedNsfw)
{
    return changeRecord(collectionId, record.id, [&](ImageProvider& changed) {
        changed.feedbackRecords.insert(record.processedImagePath, true);
        if (reportedNsfw) changed.nsfwRecords.insert(record.processedImagePath, true);
    });
}

} // namespace ornivel
