#pragma once

#include "features/blocks/results/ResultsImageComponentViewDelegate.h"
#include "features/blocks/single_result/ImageResultEntry.h"
#include "features/blocks/single_result/ImageResultsViewControllerDelegate.h"
#include "platform/core/Image.h"
#include "platform/reactive/AnyCancellable.h"
#include "ui/dialogs/BaseViewController.h"
#include "ui/dialogs/DialogDelegate.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace ornivel {

class BarButtonItem;
class DialogViewController;
class ImageResultsViewController;
class OrnivelError;
class ResultsImageComponentView;
class SingleImageResultViewModel;

// The result screen of generative fill and outpaint: one large card with a before/after button
// and the results grid under it. It starts a run of three inpainting requests when it loads; each
// picture fills the first placeholder of its run, and the screen's first picture becomes the one
// shown and selected. Keep takes the selected picture back into the editor that opened the screen,
// the download item saves it; the screen writes no files.
class SingleImageResultViewController : public BaseViewController,
                                        public dialogDelegate,
                                        public ResultsImageComponentViewDelegate,
                                        public ImageResultsViewControllerDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("MagicFill");
    static inline const QString kIdentifier = QStringLiteral("SingleImageResultViewController");
    static constexpr int kBatchSize = 3;
    static constexpr int kResultsHeight = 132;

    SingleImageResultViewController();
    ~SingleImageResultViewController() override;

    // Set by the opener before the view loads.
    std::shared_ptr<SingleImageResultViewModel> viewModel;
    std::optional<Image> originalImage;

    bool didTapCrossOrBack = false;
    std::optional<Image> currentlySelectedImage;
    QList<ImageResultEntry> loadedImages;
    std::shared_ptr<DialogViewController> dialogVC;

    ResultsImageComponentView* previewImageResultComponentView();
    QWidget* resultsContainerView();
    QWidget* saveButtonView();
    ImageResultsViewController& imageResultsVC();

    virtual void generateMoreResults();
    virtual void bindViewModel();
    virtual void showNsfwPlaceholder();
    virtual void showFullScreenPreview();
    virtual void setupNavigationBar();
    virtual void didTapOnRightButton();
    virtual void didTapOnBackButton();
    virtual void setBeforeAfterOriginalImage(const std::optional<Image>& image);

    void resultsImageComponentViewDidTapImage(ResultsImageComponentView& view) override;
    void resultsImageComponentViewDidTapLeadingButton(ResultsImageComponentView&) override {}
    void resultsImageComponentViewDidTapFeedback(ResultsImageComponentView&) override {}
    void imageResultsDidSelect(const Image& image) override;
    void imageResultsDidTapGenerateMore() override;
    void imageResultsDidTapKeep() override;
    void imageResultsDidTapCancel() override;
    void imageResultsDidTapClose() override;
    void didTapPrimary(DialogViewController& dialog) override;
    void didTapSecondary(DialogViewController& dialog, const QString& text) override;
    void didClose(DialogViewController& dialog) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void showInCard(const std::optional<Image>& image);
    // What a screen reader calls a result picture of the grid: its place among them.
    QString pictureName(const Image& image) const;
    void handleError(const std::optional<OrnivelError>& error);
    void imageArrived(int run, const Image& image);
    void requestFailed(int run, const OrnivelError& error);
    void runEnded();
    void exitRequest(bool crossOrBack, bool placeholderCounts);
    bool hasPlaceholder() const;
    int batchCount() const;
    void dropLastBatch();
    void popScreen();
    void syncGrid();
    void setSaveAvailable(bool available);

    QPointer<ResultsImageComponentView> m_card;
    QPointer<QWidget> m_resultsContainerView;
    QPointer<QWidget> m_saveButtonView;
    std::shared_ptr<BarButtonItem> m_saveItem;
    std::shared_ptr<ImageResultsViewController> m_imageResultsVC;
    std::vector<AnyCancellable> m_cancellables;
    bool m_hasResult = false;
    bool m_saveAvailable = false;
    // Pictures that came into the strip, not on show, and are not yet said.
    int m_unsaidArrivals = 0;
};

} // namespace ornivel
