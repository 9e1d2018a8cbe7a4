/*
 * Plays the result screen for a view model without any views. FakeResultScreen is the delegate and
 * hands out its collection component and, once a test has put one in, its face fix dialog. What is
 * asked of the screen and of the component goes into two separate call lists, each in order, so
 * the order between the two is not recorded.
 */
#pragma once

#include "features/blocks/enhance/FaceFixProcessingDialogProtocol.h"
#include "features/blocks/results/ResultCollectionsComponentProtocol.h"
#include "features/roads/text_to_image/TTIResultViewModelDelegate.h"

#include <QObject>
#include <QStringList>

#include <optional>

namespace ornivel::test {

// The collection component as the result screen embeds it: its collections, and the page the
// preview shows (the first one after a scroll to it).
class FakeCollectionsComponent final : public ResultCollectionsComponentProtocol {
public:
    ResultCollectionsComponentDataSource& collectionsDataProvider() override { return data; }
    std::optional<qsizetype> currentCollectionIndex() const override
    {
        // Without collections there is no current one, whatever the last scroll set. With
        // collections it is still nullopt until scrollPreviewToFirstPage has run once.
        return data.imageCollections().isEmpty() ? std::nullopt : current;
    }
    void reloadCollectionRow(const ImagesCollectionData&) override { calls << "reload"; }
    void insertImageInCurrentCollection(const ImageDataWrapper& wrapper) override
    {
        // Recorded before the index is checked, so an insert with no current collection shows in
        // calls although the data stays as it was.
        calls << "insert";
        const auto index = currentCollectionIndex();
        if (!index) return;
        data.modifyImageCollections([&](QList<ImagesCollectionData>& collections) {
            collections[*index].imageWrappers.prepend(wrapper);
            // The new image goes to the front and moves the older ones up by one; index 0 selects
            // the new one.
            collections[*index].selectedIndex = 0;
        });
    }
    void scrollPreviewToFirstPage(bool) override
    {
        calls << "scroll";
        current = 0;
    }

    ResultCollectionsComponentDataSource data;
    std::optional<qsizetype> current;
    QStringList calls;
};

class FakeFaceFixDialog final : public FaceFixProcessingDialogProtocol {
public:
    void setIsFaceFound(bool found) override { isFaceFound = found; }
    // Takes over the timer; a second one replaces and destroys the first.
    void setTimer(std::unique_ptr<RepeatingTimer> t) override { timer = std::move(t); }
    void onTimeCycleCompletion() override { ++ticks; }
    void dismissDialog(bool, std::function<void()> completion) override
    {
        dismissed = true;
        // Runs at once and after dismissed is set, so whatever the completion triggers already
        // sees a closed dialog.
        if (completion) completion();
    }

    bool isFaceFound = false;
    std::unique_ptr<RepeatingTimer> timer;
    int ticks = 0;
    bool dismissed = false;
};

// The result screen: records what its view model asked of it.
class FakeResultScreen final : public QObject, public TTIResultViewModelDelegate {
public:
    ResultCollectionsComponentProtocol* collectionsChildViewController() override { return &component; }
    // Null until a test emplaces the dialog.
    FaceFixProcessingDialogProtocol* faceFixDialogVC() override { return dialog ? &*dialog : nullptr; }
    void refreshBottomInput() override { calls << "refreshBottomInput"; }
    void updateActionButtons() override { calls << "updateActionButtons"; }
    // The flag is written as a digit: no face gives "faceDetectionDidFinish:0".
    void faceDetectionDidFinish(bool found) override { calls << QStringLiteral("faceDetectionDidFinish:%1").arg(found); }
    void faceFixDidFinish(const Image& image) override
    {
        // Notes whether the dialog was already closed when the image came; without a dialog it
        // reads 0.
        calls << QStringLiteral("faceFixDidFinish:dismissed=%1").arg(dialog && dialog->dismissed);
        received = image;
    }
    void enhanceDidFinish(const Image& image) override
    {
        calls << "enhanceDidFinish";
        received = image;
    }
    void remixDidFinish(const Image& image) override
    {
        calls << "remixDidFinish";
        received = image;
    }

    FakeCollectionsComponent component;
    std::optional<FakeFaceFixDialog> dialog;
    QStringList calls;
    // The last image delivered, whichever request it came from; it is not cleared between
    // requests.
    std::optional<Image> received;
};

} // namespace ornivel::test
