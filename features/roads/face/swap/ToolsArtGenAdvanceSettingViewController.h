/*
 * Declares a sheet that sits between its controls and pickers on one side and a single owner on
 * the other. It is the delegate of all of them, so their callbacks land here, update the optional
 * fields and are passed on through the owner's protocol. The public fields are the state that
 * refreshControls reads, and the widgets only mirror it.
 */
#pragma once

#include "features/roads/face/swap/ToolsArtGenAdvanceSettingProtocol.h"
#include "features/blocks/prompt/history/NegativePromptDelegate.h"
#include "features/blocks/controls/CFGDelegate.h"
#include "features/blocks/pickers/ModelSelectionDelegate.h"
#include "features/blocks/pickers/ModelStyleViewDelegate.h"
#include "features/blocks/pickers/StyleSelectionDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace ornivel {

class CFGScaleView;
class ModelStyleView;
class NegativePromptView;
struct TextToImageDetail;

// The second sheet of the source-art prompt: guidance scale, negative prompt and its tags, model
// and style. Every change goes straight into the prompt sheet's detail; nothing is pinned here.
class ToolsArtGenAdvanceSettingViewController : public ViewController,
                                                public CFGDelegate,
                                                public NegativePromptDelegate,
                                                public ModelStyleViewDelegate,
                                                public StyleSelectionDelegate,
                                                public ModelSelectionDelegate {
    Q_OBJECT
public:
    // Shown when cfgValue is empty. It is a display fallback and is not written back to the field.
    static constexpr float kDefaultCfg = 9.5f;

    // A sheet with the medium detent and its grabber, starting from the detail's values.
    static std::shared_ptr<ToolsArtGenAdvanceSettingViewController> makeSheet(ToolsArtGenAdvanceSettingProtocol* delegate,
                                                                              const TextToImageDetail& detail);

    ToolsArtGenAdvanceSettingViewController();

    // An empty optional means that nothing was chosen. Writing to these fields from outside does
    // not update the controls until refreshControls runs.
    std::optional<qint64> selectedModelID;
    std::optional<qint64> selectedStyleID;
    std::optional<float> cfgValue;
    std::optional<QString> negativePrompt;
    // Held weakly, so this sheet does not keep its owner alive. The callbacks check it for null
    // before each report.
    WeakDelegate<ToolsArtGenAdvanceSettingProtocol> delegate;

    // Calling an accessor asks for the view first, which can cause it to load.
    CFGScaleView* cfgScaleView();
    NegativePromptView* negativePromptView();
    ModelStyleView* modelStyleView();

    virtual void setUpControls();
    virtual void refreshControls();

    // CFGDelegate
    void cfgPinDidChange(bool) override {}
    void cfgValueDidChange(float value) override;
    // NegativePromptDelegate
    void negativePromptDidChange(const QString& text) override;
    // Required by the delegate interface, but empty because setUpControls hides the pin.
    void negativePromptPinDidChange(bool) override {}
    void negativePromptTagsDidChange(const QStringList& tags) override;
    // ModelStyleViewDelegate
    void didTapStyleSelection() override;
    void didTapModelSelection() override;
    // StyleSelectionDelegate
    void didSelectStyle(const Style& style) override;
    // ModelSelectionDelegate
    void didSelectModel(const Model& model) override;
    void removeUnclipImage() override {}

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // Both lookups search the current remote configuration on each call, so the result can change
    // while the id stays the same.
    std::optional<Style> selectedStyle() const;
    std::optional<Model> selectedModel() const;

    // The widgets are created under the root view in loadView. QPointer is null before that and
    // becomes null again when the widget is destroyed.
    QPointer<CFGScaleView> m_cfgScaleView;
    QPointer<NegativePromptView> m_negativePromptView;
    QPointer<ModelStyleView> m_modelStyleView;
};

} // namespace ornivel
