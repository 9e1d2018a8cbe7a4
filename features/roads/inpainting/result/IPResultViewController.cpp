/*
 * Shows inpainting results and keeps one job, the model's detailObject, in step with what the user
 * does. Selecting a result, editing the prompt, finishing in the photo lab and committing the edit
 * sheet write to that object; the prompt box, the feedback sheet and the edit sheet are filled
 * from copies of it. The model's generate takes no arguments, so a request must be stored there
 * before a run starts. On leaving, the same object goes to the result delegate. Without a model no
 * run starts.
 */
#include "features/roads/inpainting/result/IPResultViewController.h"

#include "data/storage/PromptHistoryManager.h"
#include "features/roads/inpainting/IPResultViewModel.h"
#include "features/roads/inpainting/edit/IPEditSheetConfigurable.h"
#include "features/roads/inpainting/result/IPResultDelegate.h"
#include "features/blocks/jobs/ImageSettingsProvidable.h"
#include "features/blocks/results/ProgressViewController.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/photolab/PhotoLabOpening.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QBoxLayout>

namespace ornivel {

IPResultViewController::IPResultViewController() : ResultScreenCore(ResultScreenTraits::ofFeature(QStringLiteral("Inpainting"), QStringLiteral("Inpainting_result_screen"),
                                                         QStringLiteral("INPAINTING")))
{
    setObjectName(kIdentifier);
}

IPResultViewController::~IPResultViewController() = default;

void IPResultViewController::setViewModel(std::shared_ptr<IPResultViewModel> model)
{
    viewModel = std::move(model);
    // Before the view is loaded only the model is kept; setupViews attaches the delegate once the
    // views exist.
    if (viewModel && isViewLoaded()) viewModel->setDelegate(this, this);
}

ResultViewModelCore* IPResultViewController::resultViewModel() { return viewModel.get(); }

std::optional<InpaintingDetail> IPResultViewController::currentDetail() const
{
    // The caller gets a copy, so changes to it do not reach the model; code that edits the job
    // goes through viewModel instead.
    return viewModel ? std::optional(viewModel->detailObjectManager.detailObject) : std::nullopt;
}

void IPResultViewController::setupViews()
{
    ResultScreenCore::setupViews();
    buildPromptBox();
    buildActionBar();
    if (viewModel) viewModel->setDelegate(this, this);
}

void IPResultViewController::buildPromptBox()
{
    auto* layout = new QVBoxLayout(bottomContainerView());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = new LayerView(bottomContainerView());
    box->setObjectName(QStringLiteral("promptContainerView"));
    box->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    box->layer().setCornerRadii(CornerRadii{20, 20, 0, 0});
    m_promptContainerView = box;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(20, 16, 16, 12);
    row->setSpacing(12);
    m_editPromptView = new QWidget(box);
    m_editPromptView->setObjectName(QStringLiteral("editPromptView"));
    m_editPromptView->setAccessibleName(QStringLiteral("Edit prompt"));
    m_editPromptView->setCursor(Qt::PointingHandCursor);
    auto* edit = new QHBoxLayout(m_editPromptView);
    edit->setContentsMargins(0, 0, 0, 0);
    edit->setSpacing(12);
    m_promptLabel = new Label(m_editPromptView);
    m_promptLabel->setObjectName(QStringLiteral("promptLabel"));
    // Plain text keeps characters of a prompt that look like markup visible as typed.
    m_promptLabel->setTextFormat(Qt::PlainText);
    m_promptLabel->setNumberOfLines(3);
    m_promptLabel->setFont(Typography::font(FontFace::Medium, 15));
    m_promptLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    edit->addWidget(m_promptLabel, 1);
    m_editIcon = new ImageView(ImageAssets::named(QStringLiteral("editIcon")), m_editPromptView);
    m_editIcon->setObjectName(QStringLiteral("editIcon"));
    m_editIcon->setRenderingMode(ImageRenderingMode::Template);
    m_editIcon->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    m_editIcon->setFixedSize(22, 22);
    edit->addWidget(m_editIcon, 0, Qt::AlignTop);
    row->addWidget(m_editPromptView, 1);
    layout->addWidget(box);
    (new TapGestureRecognizer(m_editPromptView))->addAction([this](GestureRecognizer&) { presentEditSheet(); });
}

void IPResultViewController::buildActionBar()
{
    addGenerateMoreButton([this] { generateMore(); });
}

void IPResultViewController::viewWillAppear(bool animated)
{
    ResultScreenCore::viewWillAppear(animated);
    refreshBottomInput();
}

void IPResultViewController::viewWillDisappear(bool animated)
{
    ResultScreenCore::viewWillDisappear(animated);
    // The job is passed as it stands now, including prompt edits that were never run.
    if (viewModel && m_delegate) m_delegate->loadDetail(viewModel->detailObjectManager.detailObject);
}

void IPResultViewController::refreshBottomInput()
{
    // The label pointer is null until the prompt box is built and after the label is destroyed, so
    // an early or late call does nothing. Without a model the text is cleared.
    if (m_promptLabel) m_promptLabel->setText(currentDetail() ? currentDetail()->prompt : QString());
}

void IPResultViewController::startInitialRequest()
{
    if (!viewModel) return;
    beginRequest({});
    viewModel->generate();
}

void IPResultViewController::generateAgain()
{
    if (viewModel) viewModel->generate();
}

void IPResultViewController::generateMore()
{
    if (!viewModel) return;
    beginGenerateMore();
    viewModel->generate();
    PromptHistoryManager::shared().savePrompt(viewModel->detailObjectManager.detailObject.prompt);
}

void IPResultViewController::selectionDidChange()
{
    // The settings are taken over first, because the label then reads its prompt from the model.
    loadSelectedImageSettings();
    refreshBottomInput();
}

void IPResultViewController::loadSelectedImageSettings()
{
    const std::optional<ImageSettingsProvidable> settings = collectionsComponent().selectedImageSettingsProvider();
    const InpaintingDetail* detail = settings ? settings->as<InpaintingDetail>() : nullptr;
    // Settings that are not an InpaintingDetail leave the job unchanged.
    if (!detail || !viewModel) return;
    // Both copies are replaced, so edits to the previous job are dropped and the selected result
    // becomes the new starting point.
    viewModel->detailObjectManager.originalObject = *detail;
    viewModel->detailObjectManager.detailObject = *detail;
}

void IPResultViewController::presentEditSheet()
{
    // With no edit sheet registered under this name, a tap on the prompt does nothing.
    if (!Storyboard::contains(IPEditSheetConfigurable::kStoryboard, IPEditSheetConfigurable::kIdentifier)) return;
    auto sheet = Storyboard(IPEditSheetConfigurable::kStoryboard).instantiate(IPEditSheetConfigurable::kIdentifier);
    if (!sheet) return;
    auto* navigation = dynamic_cast<NavigationController*>(sheet.get());
    const auto stack = navigation ? navigation->viewControllers() : NavigationController::Stack();
    // The sheet may be the edit screen itself or a navigation controller around it. In the second
    // case the first controller of its stack is configured; an empty stack falls back to the
    // sheet. A controller that is not configurable is presented as it is.
    if (auto* edit = dynamic_cast<IPEditSheetConfigurable*>(stack.empty() ? sheet.get() : stack.front().get()))
        edit->configureEditSheet(this, currentDetail().value_or(InpaintingDetail{}));
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    if (auto* controller = sheet->sheetPresentationController()) {
        controller->setDetents({SheetDetent::large()});
        controller->setPrefersGrabberVisible(true);
    }
    present(sheet, true);
}

void IPResultViewController::updatePrompt(const QString& prompt)
{
    if (viewModel) viewModel->detailObjectManager.detailObject.prompt = prompt;
}

void IPResultViewController::generateMore(const InpaintingDetail& request)
{
    if (!viewModel) return;
    // The whole job is replaced, not only its prompt, and this has to come before generate.
    viewModel->detailObjectManager.detailObject = request;
    beginGenerateMore();
    viewModel->generate();
    refreshBottomInput();
}

void IPResultViewController::commitEditedRequest(const InpaintingDetail& request)
{
    if (!viewModel) return;
    // The same takeover as for a run, but none starts: the request waits for the next one.
    viewModel->detailObjectManager.detailObject = request;
    refreshBottomInput();
}

void IPResultViewController::openPhotoLab(bool newImage)
{
    PhotoLabRequest request;
    request.parent = PhotoLabParent::inPaint;
    request.outputType = PhotoLabOutputType::masked;
    request.labDelegate = this;
    // For a new image the dataset is left unset; otherwise the lab gets the job's original, crop
    // and mask to go on with.
    if (!newImage) {
        if (const std::optional<InpaintingDetail> detail = currentDetail())
            request.inputImageDataset = ImageDataset{detail->originalImage, detail->image, detail->mask};
    }
    ornivel::openPhotoLab(*this, request);
}

void IPResultViewController::photoLabDidFinish(const ImageDataset& dataset)
{
    // Takes all three pictures or none: a new crop beside an old mask would not belong together.
    if (!dataset.original || !dataset.cropped || !dataset.mask || !viewModel) return;
    InpaintingDetail& detail = viewModel->detailObjectManager.detailObject;
    detail.originalImage = dataset.original;
    detail.image = dataset.cropped;
    detail.mask = dataset.mask;
    // Comes after the writes, because the sheet is configured with a copy of the job and would
    // otherwise get the old pictures.
    presentEditSheet();
}

void IPResultViewController::fillFeedbackSheet(ViewController& sheet)
{
    // The prompt travels as a Qt property, so the sheet has to read it under exactly this name.
    sheet.setProperty("prompt", currentDetail() ? currentDetail()->prompt : QString());
}

Label* IPResultViewController::promptLabel() const
{
    return m_promptLabel;
}

} // namespace ornivel
