/*
 * Builds and runs a half-height settings sheet whose values live in its own optional fields.
 * makeSheet copies them from a detail, loadView creates the controls, viewDidLoad connects them,
 * and each appearance writes the fields back into the controls. A change made in a control or a
 * picker returns through a delegate callback, which passes it on to the owner while one is set.
 * Style and model are held as ids and looked up in the remote configuration when their names are
 * needed.
 */
#include "features/roads/face/swap/ToolsArtGenAdvanceSettingViewController.h"

#include "data/config/RemoteConfigReaders.h"
#include "features/blocks/prompt/history/NegativePromptView.h"
#include "features/blocks/jobs/TextToImageDetail.h"
#include "features/blocks/controls/CFGScaleView.h"
#include "features/blocks/controls/SettingHeaderView.h"
#include "features/blocks/pickers/ModelStyleView.h"
#include "features/blocks/pickers/SearchableModelSelectionViewController.h"
#include "features/blocks/pickers/SearchableStyleSelectionViewController.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

std::shared_ptr<ToolsArtGenAdvanceSettingViewController> ToolsArtGenAdvanceSettingViewController::makeSheet(
    ToolsArtGenAdvanceSettingProtocol* delegate, const TextToImageDetail& detail)
{
    auto sheet = std::make_shared<ToolsArtGenAdvanceSettingViewController>();
    // Only fields are filled here, because the controls do not exist until loadView.
    // refreshControls shows these values when the sheet is about to appear.
    sheet->cfgValue = detail.cfg;
    sheet->negativePrompt = detail.negative_prompt;
    sheet->selectedModelID = detail.modelIdentifier;
    sheet->selectedStyleID = detail.styleIdentifierId;
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    // The page-sheet style is set before the presentation controller is asked for. A null
    // controller leaves the sheet without the detent and grabber, but it is still returned.
    if (SheetPresentationController* presentation = sheet->sheetPresentationController()) {
        presentation->setDetents({SheetDetent::medium()});
        presentation->setPrefersGrabberVisible(true);
    }
    sheet->delegate.reset(delegate);
    return sheet;
}

ToolsArtGenAdvanceSettingViewController::ToolsArtGenAdvanceSettingViewController()
    : ViewController(QStringLiteral("ToolsArtGenAdvanceSettingViewController"))
{
}

void ToolsArtGenAdvanceSettingViewController::loadView()
{
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("toolsArtGenAdvanceSettingView"));
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* column = new QVBoxLayout(root);
    // The order is left, top, right, bottom: 24 above the heading and 16 on the other sides.
    column->setContentsMargins(16, 24, 16, 16);
    column->setSpacing(16);
    auto* heading = new Label(localized(QStringLiteral("Advanced Settings")), root);
    heading->setFont(Typography::font(FontFace::SemiBold, 18));
    heading->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    column->addWidget(heading);
    m_modelStyleView = new ModelStyleView(root);
    m_modelStyleView->setObjectName(QStringLiteral("modelStyleView"));
    column->addWidget(m_modelStyleView);
    m_cfgScaleView = new CFGScaleView(root);
    m_cfgScaleView->setObjectName(QStringLiteral("cfgScaleView"));
    column->addWidget(m_cfgScaleView);
    m_negativePromptView = new NegativePromptView(root);
    m_negativePromptView->setObjectName(QStringLiteral("negativePromptView"));
    column->addWidget(m_negativePromptView);
    // The stretch takes the spare height, so the controls stay packed at the top when the sheet is
    // taller than they are.
    column->addStretch(1);
    setView(root);
}

void ToolsArtGenAdvanceSettingViewController::viewDidLoad()
{
    setUpControls();
}

void ToolsArtGenAdvanceSettingViewController::setUpControls()
{
    // The controls are used without a null check, so this must run after loadView, as it does from
    // viewDidLoad.
    m_cfgScaleView->setDelegate(this);
    m_negativePromptView->setDelegate(this);
    m_modelStyleView->delegate.reset(this);
    // The pin callbacks of this class do nothing, so both pins are hidden. The CFG pin belongs to
    // the header, which may be null.
    m_negativePromptView->setPinHidden(true);
    if (SettingHeaderView* header = m_cfgScaleView->header()) header->setPinHidden(true);
}

void ToolsArtGenAdvanceSettingViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Refreshing on each appearance, and not just once after loading, lets the controls follow
    // fields that changed in between.
    refreshControls();
}

void ToolsArtGenAdvanceSettingViewController::refreshControls()
{
    // An unset value shows as 9.5 in the control, but cfgValue itself stays empty and the owner is
    // told nothing.
    m_cfgScaleView->setSteps(cfgValue.value_or(kDefaultCfg));
    m_negativePromptView->setNegativeText(negativePrompt.value_or(QString()));
    // An id that the current configuration does not list gives no style, and the name is then
    // shown as an empty string. The model below is treated alike.
    const std::optional<Style> style = selectedStyle();
    m_modelStyleView->setStyleName(style ? style->style_name.value_or(QString()) : QString());
    const std::optional<Model> model = selectedModel();
    m_modelStyleView->setModelName(model ? model->name.value_or(QString()) : QString());
}

// loadView fills these pointers, so the accessors call view() first and can be used before the
// sheet is on screen.
CFGScaleView* ToolsArtGenAdvanceSettingViewController::cfgScaleView() { view(); return m_cfgScaleView; }
NegativePromptView* ToolsArtGenAdvanceSettingViewController::negativePromptView() { view(); return m_negativePromptView; }
ModelStyleView* ToolsArtGenAdvanceSettingViewController::modelStyleView() { view(); return m_modelStyleView; }

// Returns a copy of the first configured style with the stored id, or none when no id is stored or
// no style carries it.
std::optional<Style> ToolsArtGenAdvanceSettingViewController::selectedStyle() const
{
    if (!selectedStyleID) return std::nullopt;
    for (const Style& style : RemoteConfigReaders::current().ttiStyles())
        if (style.id == *selectedStyleID) return style;
    return std::nullopt;
}

std::optional<Model> ToolsArtGenAdvanceSettingViewController::selectedModel() const
{
    // Both sides are optional, so the comparison covers the empty case too: with no stored id, a
    // model without an id matches.
    for (const Model& model : RemoteConfigReaders::current().ttiModels())
        if (model.id == selectedModelID) return model;
    return std::nullopt;
}

void ToolsArtGenAdvanceSettingViewController::cfgValueDidChange(float value)
{
    // The sheet keeps its own copy so that a later refresh shows the latest value. Moving from 9.5
    // to 7 stores 7, reports 7, and the next refreshControls passes 7 to the control.
    cfgValue = value;
    if (auto* owner = delegate.get()) owner->advanceSettingCfgDidChange(value);
}

void ToolsArtGenAdvanceSettingViewController::negativePromptDidChange(const QString& text)
{
    negativePrompt = text;
    if (auto* owner = delegate.get()) owner->advanceSettingNegativePromptDidChange(text);
}

void ToolsArtGenAdvanceSettingViewController::negativePromptTagsDidChange(const QStringList& tags)
{
    // Tags are passed on without being stored; this sheet has no field for them, and
    // refreshControls does not set them.
    if (auto* owner = delegate.get()) owner->advanceSettingNegativeTagsDidChange(tags);
}

void ToolsArtGenAdvanceSettingViewController::didTapStyleSelection()
{
    // The picker receives the whole style, looked up again from the id, or none. Its choice comes
    // back through didSelectStyle because this sheet is its delegate.
    present(SearchableStyleSelectionViewController::instantiate(FeatureType::textToImage, selectedStyle(), this), true);
}

void ToolsArtGenAdvanceSettingViewController::didTapModelSelection()
{
    present(SearchableModelSelectionViewController::instantiate(FeatureType::textToImage, selectedModel(), false, this), true);
}

void ToolsArtGenAdvanceSettingViewController::didSelectStyle(const Style& style)
{
    // The id must be stored along with the label, since refreshControls rebuilds the name from the
    // id on the next appearance.
    selectedStyleID = style.id;
    m_modelStyleView->setStyleName(style.style_name.value_or(QString()));
    if (auto* owner = delegate.get()) owner->advanceSettingStyleDidChange(style.id);
}

void ToolsArtGenAdvanceSettingViewController::didSelectModel(const Model& model)
{
    // Copied as an optional: choosing a model with id 7 stores and reports 7, while one without an
    // id empties the stored selection.
    selectedModelID = model.id;
    m_modelStyleView->setModelName(model.name.value_or(QString()));
    // A model without an id keeps the detail's earlier model.
    if (!model.id) return;
    if (auto* owner = delegate.get()) owner->advanceSettingModelDidChange(*model.id);
}

} // namespace ornivel
