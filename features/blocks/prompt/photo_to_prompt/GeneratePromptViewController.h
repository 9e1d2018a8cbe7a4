#pragma once

#include "features/blocks/prompt/photo_to_prompt/GeneratePromptDelegate.h"
#include "features/blocks/prompt/photo_to_prompt/PromptGeneratorConfigurable.h"
#include "features/blocks/prompt/photo_to_prompt/PGProcessingViewController.h"
#include "features/blocks/prompt/photo_to_prompt/pgDelegate.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/controls/JobLock.h"
#include "ui/dialogs/BaseViewController.h"
#include "ui/photolab/PhotoLabDelegate.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

namespace ornivel {

class CollectionView;
class Container;
class DownloadOnlineAssetProtocol;
class Image;
class ImageView;
class Label;
struct GeneratePrompt;

// The prompt generator's home: an image area that opens the photo lab, and a strip of demo
// samples, each a remote picture with its prompt. Either picture goes to the processing screen;
// a pasted prompt pops this screen and goes to the input screen that opened it.
class GeneratePromptViewController : public BaseViewController,
                                     public PromptGeneratorConfigurable,
                                     public PhotoLabDelegate,
                                     public pgDelegate,
                                     public CollectionViewDataSource,
                                     public CollectionViewDelegate {
    Q_OBJECT
public:
    static constexpr double kSampleWidth = 105;
    static constexpr double kSampleHeight = 120;

    // Services come from the container (the shared one when none is given).
    explicit GeneratePromptViewController(Container* container = nullptr);
    ~GeneratePromptViewController() override;

    void setDelegate(GeneratePromptDelegate* delegate) override { m_delegate.reset(delegate); }
    GeneratePromptDelegate* delegate() const { return m_delegate.get(); }
    std::shared_ptr<DownloadOnlineAssetProtocol> downloadOnlineAsset;

    ImageView* plusIcon() const { return m_plusIcon; }
    Label* secondaryTextLabel() const { return m_secondaryTextLabel; }
    CollectionView* sampleCollectionView() const { return m_sampleCollectionView; }
    QWidget* imageSelectView() const { return m_imageSelectView; }
    // The processing screen opened last, while it is shown.
    PGProcessingViewController* processingScreen() const { return m_processing; }

    virtual void setupViews();
    virtual void setupNavigationBar();
    void openPhotoLab();
    // What a tap on the sample at row does.
    void selectSample(int row);
    // The demo list as the reader gives it now (empty when there is none).
    static QList<GeneratePrompt> demoPrompts();
    static QString sampleAddress(const GeneratePrompt& sample);

    // PhotoLabDelegate, pgDelegate
    void photoLabDidFinish(const ImageDataset& dataset) override;
    void pastePrompt(const QString& prompt) override;

    // CollectionViewDataSource, CollectionViewDelegate (the demo strip)
    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView&, const IndexPath&) override;
    std::optional<QMarginsF> insetForSection(CollectionView&, int) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void openProcessing(bool demo, const std::optional<QString>& prompt, const Image& image);

    Container* m_container;
    WeakDelegate<GeneratePromptDelegate> m_delegate;
    ImageView* m_plusIcon = nullptr;
    Label* m_secondaryTextLabel = nullptr;
    CollectionView* m_sampleCollectionView = nullptr;
    QWidget* m_imageSelectView = nullptr;
    QPointer<PGProcessingViewController> m_processing;
    // One picture, one job: held from the pick until its processing screen is gone.
    JobLock m_jobLock;
};

} // namespace ornivel
