#pragma once

#include "features/roads/inpainting/IPResultViewModelDelegate.h"
#include "features/roads/inpainting/edit/IPEditDelegate.h"
#include "features/roads/inpainting/result/IPResultDelegate.h"
#include "features/blocks/result_core/ResultScreenCore.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/photolab/PhotoLabDelegate.h"

#include <QPointer>

#include <memory>

namespace ornivel {

class Button;
class IPResultViewModel;
class ImageView;
class Label;

// The inpainting result screen, on the shared result-screen core: the results in collections, the
// job's prompt in a box that opens the edit sheet, and Generate More. The first run starts when
// the screen first appears; selecting a result takes over its settings; leaving hands the job
// back to the input. Registered as "Result"/"IPResultViewController".
class IPResultViewController : public ResultScreenCore,
                               public IPResultViewModelDelegate,
                               public IPEditDelegate,
                               public PhotoLabDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Result");
    static inline const QString kIdentifier = QStringLiteral("IPResultViewController");

    IPResultViewController();
    ~IPResultViewController() override;

    std::shared_ptr<IPResultViewModel> viewModel;
    void setViewModel(std::shared_ptr<IPResultViewModel> model);
    // Held weakly.
    void setResultDelegate(IPResultDelegate* delegate) { m_delegate.reset(delegate); }

    Label* promptLabel() const;
    QWidget* editPromptView() const { return m_editPromptView; }

    void generateMore();
    void presentEditSheet();
    void loadSelectedImageSettings();

    // The edit sheet.
    void updatePrompt(const QString& prompt) override;
    void generateMore(const InpaintingDetail& request) override;
    void openPhotoLab(bool newImage) override;
    void commitEditedRequest(const InpaintingDetail& request) override;
    // The photo lab's finished picture, cropped picture and mask.
    void photoLabDidFinish(const ImageDataset& dataset) override;
    void refreshBottomInput() override;

protected:
    ResultViewModelCore* resultViewModel() override;
    void fillFeedbackSheet(ViewController& sheet) override;
    qint64 progressLoadingTimer() override { return -1; }
    void startInitialRequest() override;
    void selectionDidChange() override;
    void generateAgain() override;
    void setupViews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void buildPromptBox();
    void buildActionBar();

    std::optional<InpaintingDetail> currentDetail() const;

    WeakDelegate<IPResultDelegate> m_delegate;
    QPointer<QWidget> m_promptContainerView;
    QPointer<QWidget> m_editPromptView;
    QPointer<Label> m_promptLabel;
    QPointer<ImageView> m_editIcon;
};

} // namespace ornivel
