/*
 * Shows the sheet on which the user edits a variation's prompt, negative prompt and alteration,
 * and hands them on as a VariationData. instantiate stores the starting settings, loadView builds
 * the fields, and viewDidLoad copies the settings into them before it connects the slider and the
 * taps. From then on the widgets hold the edited state, and originalVariationData is not written
 * back. Variate reads the widgets before it dismisses and reports from the dismissal's completion.
 */
#include "features/blocks/results/VariateSettingsViewController.h"

#include "features/blocks/results/BulkSaveSheetStyle.h"
#include "features/blocks/results/VariateButtonView.h"
#include "platform/core/JsonValue.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/views/Slider.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/kit/views/TextView.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

namespace ornivel {

namespace {

constexpr int kPromptHeight = 104;
constexpr int kNegativePromptHeight = 80;
constexpr double kFieldCornerRadius = 12;

Label* fieldTitle(const QString& text, QWidget* parent)
{
    auto* label = new Label(text, parent);
    label->setFont(Typography::font(FontFace::SemiBold, 14));
    label->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    return label;
}

// A text view in a rounded field; the field's padding is the text's inset.
TextView* addTextField(QVBoxLayout* column, const QString& objectName, const QString& placeholder, int height, QWidget* parent)
{
    auto* field = new LayerView(parent);
    field->setObjectName(objectName + QStringLiteral("Field"));
    field->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHighest()));
    field->layer().setCornerRadius(kFieldCornerRadius);
    field->setFixedHeight(height);
    auto* padding = new QVBoxLayout(field);
    padding->setContentsMargins(VariateSettingsViewController::kTextInsetHorizontal, VariateSettingsViewController::kTextInsetVertical,
                                VariateSettingsViewController::kTextInsetHorizontal, VariateSettingsViewController::kTextInsetVertical);
    auto* view = new TextView(field);
    view->setObjectName(objectName);
    // The frame, the background and the viewport's fill are all turned off so that the rounded
    // field behind the text shows through.
    view->setFrameShape(QFrame::NoFrame);
    view->setBackgroundVisible(false);
    view->viewport()->setAutoFillBackground(false);
    view->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    // A QTextDocument has a margin of its own by default. Zeroing it leaves the layout's insets as
    // the whole padding: 10 at each side, 16 above and below.
    view->document()->setDocumentMargin(0);
    view->setPlaceholderText(placeholder);
    view->setFont(Typography::font(FontFace::Regular, 15));
    view->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    view->setPlaceholderColor(UIColor::orNeutral(UIColor::onSurfaceVariant2()));
    // The text wraps in the field's width and never moves sideways: the space at a line's break
    // (or a font's rounding) may make a line a little wider than the field, which is no reason to
    // hide its first letters or lay a scroll bar over the lines below.
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Lines break between words where they can and inside a word where they must, so a long
    // unbroken string still fits the width.
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hiding the bar does not stop sideways scrolling, since moving the cursor can still change
    // its value. Any value but 0 is put back at once; setValue(0) emits the signal again, and the
    // check for 0 ends it there.
    QScrollBar* sideways = view->horizontalScrollBar();
    QObject::connect(sideways, &QScrollBar::valueChanged, view, [sideways](int value) {
        if (value != 0) sideways->setValue(0);
    });
    padding->addWidget(view);
    column->addWidget(field);
    return view;
}

} // namespace

VariateSettingsViewController::VariateSettingsViewController() : ViewController(QStringLiteral("VariateSettingsViewController")) {}

// The settings may be absent: the sheet then opens with empty texts and the slider at
// kSliderStartValue. They are only stored here and reach the widgets when the view loads.
std::shared_ptr<VariateSettingsViewController> VariateSettingsViewController::instantiate(
    std::optional<VariationData> variationData, VariateSettingsViewControllerDelegate* delegate)
{
    auto sheet = std::make_shared<VariateSettingsViewController>();
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    if (SheetPresentationController* presentation = sheet->sheetPresentationController()) {
        presentation->setDetents({SheetDetent::large()});
        presentation->setPrefersGrabberVisible(true);
    }
    sheet->originalVariationData = std::move(variationData);
    sheet->delegate.reset(delegate);
    return sheet;
}

void VariateSettingsViewController::loadView()
{
    QVBoxLayout* column = nullptr;
    LayerView* root = BulkSaveSheetStyle::makeRoot(QStringLiteral("variateSettingsView"), column);

    auto* top = new QHBoxLayout;
    top->addWidget(BulkSaveSheetStyle::makeHeading(localized(QStringLiteral("Variation settings")), root), 1);
    m_cancelLabel = new Label(localized(QStringLiteral("Cancel")), root);
    m_cancelLabel->setObjectName(QStringLiteral("cancelLabel"));
    m_cancelLabel->setFont(Typography::font(FontFace::SemiBold, 15));
    m_cancelLabel->setTextColor(UIColor::orNeutral(UIColor::primary()));
    m_cancelLabel->setCursor(Qt::PointingHandCursor);
    top->addWidget(m_cancelLabel);
    column->addLayout(top);
    column->addSpacing(8);

    column->addWidget(fieldTitle(localized(QStringLiteral("Prompt")), root));
    m_prompt = addTextField(column, QStringLiteral("enterPromptTextView"),
                            localized(QStringLiteral("Describe the variation you want")), kPromptHeight, root);
    column->addWidget(fieldTitle(localized(QStringLiteral("Negative prompt")), root));
    m_negativePrompt = addTextField(column, QStringLiteral("negativePromptTextView"), localized(QStringLiteral("What to leave out")),
                                    kNegativePromptHeight, root);

    auto* alteration = new QHBoxLayout;
    alteration->addWidget(fieldTitle(localized(QStringLiteral("Alteration")), root), 1);
    m_sliderValueLabel = new Label(root);
    m_sliderValueLabel->setObjectName(QStringLiteral("sliderValueLabel"));
    m_sliderValueLabel->setFont(Typography::font(FontFace::SemiBold, 14));
    m_sliderValueLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    alteration->addWidget(m_sliderValueLabel);
    column->addLayout(alteration);
    m_slider = new Slider(root);
    m_slider->setObjectName(QStringLiteral("alterImageSlider"));
    m_slider->setRange(0.0f, 1.0f);
    // This value stands only when the sheet opens without settings; otherwise configure replaces
    // it.
    m_slider->setValue(kSliderStartValue);
    m_slider->setMinimumTrackTintColor(UIColor::orNeutral(UIColor::primary()));
    column->addWidget(m_slider);
    column->addStretch();
    m_variateButton = new VariateButtonView(root);
    column->addWidget(m_variateButton);
    setView(root);
}

void VariateSettingsViewController::viewDidLoad()
{
    setupViews();
}

void VariateSettingsViewController::setupViews()
{
    configure(originalVariationData);
    // The label is filled by hand this once, because the slider's signal is connected only on the
    // next line and the value set by configure would not reach it.
    updateSliderValueLabel();
    connect(m_slider, &Slider::valueChanged, this, [this](float) { updateSliderValueLabel(); });
    auto* cancel = new TapGestureRecognizer(m_cancelLabel);
    cancel->addAction([this](GestureRecognizer&) { didTapCancel(); });
    auto* variate = new TapGestureRecognizer(m_variateButton);
    variate->addAction([this](GestureRecognizer&) { didTapVariateButton(); });
}

// Like the accessors below, this calls view() first so that loadView has created the widget;
// before that the pointer is null.
Slider* VariateSettingsViewController::alterImageSlider() { view(); return m_slider; }
TextView* VariateSettingsViewController::enterPromptTextView() { view(); return m_prompt; }
TextView* VariateSettingsViewController::negativePromptTextView() { view(); return m_negativePrompt; }
Label* VariateSettingsViewController::sliderValueLabel() { view(); return m_sliderValueLabel; }
Label* VariateSettingsViewController::cancelLabel() { view(); return m_cancelLabel; }
VariateButtonView* VariateSettingsViewController::variateButtonView() { view(); return m_variateButton; }

// Widening to double keeps the float's tiny shortfall. 0.7f holds about 0.69999999, which times
// 100 is about 69.999999, truncates to 69 and reads "0.69"; 0.5f is exact, gives 50 and reads
// "0.5".
QString VariateSettingsViewController::sliderValueText(float value)
{
    const double hundredths = std::trunc(double(value) * 100.0);
    QString text = json::shortestText(hundredths / 100.0);
    // A whole number gets a decimal part, so 1 reads "1.0" and 0 reads "0.0". Text with an
    // exponent is left alone, as ".0" after it would not form a number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
    return text;
}

// In float, 0.7f times 100 rounds to exactly 70, so the division gives 0.7 again. Other digits are
// cut, not rounded: 0.456 becomes 45.6, then 45, and is sent as 0.45. Doing this in double would
// turn 0.7 into 0.69, as in sliderValueText.
float VariateSettingsViewController::alterationValue(float sliderValue)
{
    return std::trunc(sliderValue * 100.0f) / 100.0f;
}

// Writes straight to the widgets, so the view must be loaded. Without data the texts are cleared
// and the slider stays where it is; with data, an absent negative prompt is shown as empty text.
void VariateSettingsViewController::configure(const std::optional<VariationData>& data)
{
    if (!data) {
        m_prompt->setText(QString());
        m_negativePrompt->setText(QString());
        return;
    }
    m_slider->setValue(data->alterationValue);
    m_prompt->setText(data->prompt);
    m_negativePrompt->setText(data->negativePrompt.value_or(QString()));
    // Editing goes on from the end of the texts the sheet starts from.
    for (TextView* text : {m_prompt.data(), m_negativePrompt.data()}) text->moveCursor(QTextCursor::End);
}

void VariateSettingsViewController::updateSliderValueLabel()
{
    m_sliderValueLabel->setText(sliderValueText(m_slider->value()));
}

void VariateSettingsViewController::didTapVariateButton()
{
    // The settings are read before the dismissal starts and travel into its completion as a copy.
    // The negative prompt is present even when its field is empty: it is then an empty string, not
    // an absent value.
    const VariationData chosen{m_prompt->text(), m_negativePrompt->text(), alterationValue(m_slider->value())};
    // The sheet may be destroyed before the completion runs. The QPointer is null in that case,
    // and the delegate is not told.
    QPointer<VariateSettingsViewController> self(this);
    dismiss(true, [self, chosen] {
        if (!self) return;
        if (auto* owner = self->delegate.get()) owner->variateSettings(*self, chosen);
    });
}

void VariateSettingsViewController::didTapCancel()
{
    dismiss(true);
}

} // namespace ornivel
