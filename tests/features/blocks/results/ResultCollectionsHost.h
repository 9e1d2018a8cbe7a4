/*
 * Lets tests drive the results component without a view model, by adding pictures and then reading
 * what the component asked of its delegate. File names tie the model to the disk: storeImage
 * writes a picture and returns its name, wrapper puts that name into the model, and imageForPath
 * resolves it against the same folder when the component wants the pixels. Completions handed over
 * by the component are kept and not called, so the test decides when and how to answer. The host
 * should be shown before collections are added, because the delegate and data source are linked
 * only when its view loads.
 */
#pragma once

#include "features/blocks/jobs/ImageRemixDetail.h"
#include "features/blocks/jobs/ImageSettingsAdoption.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/blocks/jobs/TextToImageDetail.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/ViewController.h"
#include "tests/support/TempDir.h"
#include "ui/dialogs/ViewControllerEmbedding.h"

#include <QBoxLayout>
#include <QImage>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace ornivel::test {

// A result screen as the generation features build it: the component embedded from its
// storyboard under a bar-high gap, its picture look-ups answered from real PNG files in a
// temporary folder, and every request of the component recorded.
class ResultCollectionsHost : public ViewController,
                              public ResultCollectionsComponentViewControllerDelegate,
                              public ResultCollectionsComponentViewControllerDataSource {
    Q_OBJECT
public:
    static constexpr int kTopGap = 60;

    // The component exists from construction, so tests can reach it before the view loads; its
    // links to this host are made later, in viewDidLoad.
    ResultCollectionsHost()
    {
        component = Storyboard(QStringLiteral("ResultCollectionsComponent"))
                        .instantiateInitial<ResultCollectionsComponentViewController>();
    }

    // Writes a picture of that colour and size as a result file; returns its file name.
    QString storeImage(const QColor& color, const QSize& size = QSize(512, 512))
    {
        QImage bitmap(size, QImage::Format_RGB32);
        bitmap.fill(color);
        // A fresh UUID for each call keeps two pictures of the same colour and size in separate
        // files, so the component can tell them apart by name.
        const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".png");
        bitmap.save(folder.path(name));
        return name;
    }

    // The before picture decides the kind of job: with one, the settings are a remix that carries
    // it as the original; without one, they are a text-to-image job with a fixed prompt. The
    // variation goes into the image provider either way.
    static ImageDataWrapper wrapper(const QString& fileName, std::optional<Image> before = std::nullopt,
                                    std::optional<VariationData> variation = std::nullopt)
    {
        if (before) {
            ImageRemixDetail remix;
            remix.originalImage = before;
            return ImageDataWrapper{ImageProvider::init(fileName, variation), remix};
        }
        TextToImageDetail job;
        job.prompt = QStringLiteral("a lighthouse at dusk");
        return ImageDataWrapper{ImageProvider::init(fileName, variation), job};
    }

    // What a view model does with a result that starts a new collection.
    ImagesCollectionData addCollection(const QColor& color, std::optional<Image> before = std::nullopt)
    {
        // The model is changed first, since the row reload and the scroll both work on what the
        // data provider holds. Prepending makes the new collection index 0, the page the preview
        // then scrolls to. The returned value is a copy, so later changes inside the component do
        // not show in it.
        const ImagesCollectionData collection = ImagesCollectionData::init(wrapper(storeImage(color), before));
        component->collectionsDataProvider().modifyImageCollections(
            [&](QList<ImagesCollectionData>& collections) { collections.prepend(collection); });
        component->reloadCollectionRow(collection);
        component->scrollPreviewToFirstPage(true);
        return collection;
    }

    std::optional<Image> imageForPath(ResultCollectionsComponentViewController&, const QString& path) override
    {
        // Counted before the file is read, so a look-up that finds no picture counts too, as does
        // each path asked for through imagesForPaths.
        ++decodes;
        const Image image = Image::fromFile(folder.path(path));
        if (image.isNull()) return std::nullopt;
        return image;
    }
    // Paths without a readable picture are left out, so the result can be shorter than the request
    // and its positions need not match: three paths with the second missing give two images.
    std::optional<QList<Image>> imagesForPaths(ResultCollectionsComponentViewController& c, const QList<QString>& paths) override
    {
        QList<Image> images;
        for (const QString& path : paths)
            if (const auto image = imageForPath(c, path)) images << *image;
        return images;
    }

    void didRequestPreviewWith(ResultCollectionsComponentViewController&, const Image& image) override
    {
        calls << "preview";
        previewed = image;
    }
    void didRequestCustomizationOf(ResultCollectionsComponentViewController&, const Image&, bool upscale, bool facefix,
                                   bool remix, std::optional<ResultCustomizationType> showResetOn,
                                   CustomizationCompletion completion) override
    {
        // The flags are written as digits in the order upscale, facefix, remix, and -1 stands for
        // no reset. Upscale and facefix without a reset gives "customise 110 reset=-1".
        calls << QStringLiteral("customise %1%2%3 reset=%4")
                     .arg(int(upscale)).arg(int(facefix)).arg(int(remix))
                     .arg(showResetOn ? int(*showResetOn) : -1);
        // Holds the latest request only; a second one replaces a completion that was never called.
        customization = std::move(completion);
    }
    void didRequestFeedbackFor(ResultCollectionsComponentViewController&, const Image&, FeedbackCompletion completion) override
    {
        calls << "feedback";
        feedback = std::move(completion);
    }
    void didChangeCurrentCollectionTo(ResultCollectionsComponentViewController&, qsizetype index) override
    {
        calls << QStringLiteral("current %1").arg(index);
    }
    void didRemoveCollectionAt(ResultCollectionsComponentViewController&, qsizetype index) override
    {
        calls << QStringLiteral("removed %1").arg(index);
    }
    void resultCollectionsComponentDidChangeSelectedImage(ResultCollectionsComponentViewController&) override
    {
        calls << "selected";
    }

    std::shared_ptr<ResultCollectionsComponentViewController> component;
    TempDir folder;
    // Requests in the order they arrived, so a test can check their sequence as well as their
    // number.
    QStringList calls;
    int decodes = 0; // pictures read from their files
    std::optional<Image> previewed;
    CustomizationCompletion customization;
    FeedbackCompletion feedback;

protected:
    void loadView() override
    {
        auto* root = new QWidget;
        root->setObjectName(QStringLiteral("hostView"));
        auto* layout = new QVBoxLayout(root);
        // The gap comes from the layout's top margin; the stretch factor below gives the container
        // all the height that is left.
        layout->setContentsMargins(0, kTopGap, 0, 0);
        container = new QWidget(root);
        layout->addWidget(container, 1);
        setView(root);
    }
    void viewDidLoad() override
    {
        // Both links are set before embedding, so that calls made while the component's view loads
        // reach this host.
        component->delegate.reset(this);
        component->dataSource.reset(this);
        embedChild(*this, component, container);
    }

private:
    // Owned by the root widget through its Qt parent. It is set in loadView and stays null until
    // then.
    QWidget* container = nullptr;
};

} // namespace ornivel::test
