/*
 * Builds a dimmed full-screen card with a step message above a progress bar, and moves both
 * forward one step per timer tick. A tick reaches onTimeCycleCompletion, which calls
 * advanceMessage. That raises the public activeMessageIndex and has showActiveMessage set the
 * heading and pass a fraction to updateProgress. The fraction is kept in m_progress, and
 * layoutDoneBar turns it into pixels whenever the progress or the width of the bar changes.
 * Nothing here connects the timer to the dialog, so whoever creates the timer must route its ticks
 * to onTimeCycleCompletion.
 */
#include "features/blocks/enhance/facefix/FaceFixProcessingDialogViewController.h"

#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/Storyboard.h"
#include "ui/dialogs/DialogCardStyle.h"
#include "ui/style/UIColor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

namespace {
constexpr int kBarHeight = 8;

// The number of entries also sets the size of a progress step, since showActiveMessage divides by
// it. With four messages the bar goes 0.25, 0.5, 0.75, 1.0.
QStringList stepMessages()
{
    return {localized(QStringLiteral("Detecting face in the image...")),
            localized(QStringLiteral("Face detected! Beginning processing...")),
            localized(QStringLiteral("Analyzing facial features...")),
            localized(QStringLiteral("Applying fixes to the face..."))};
}

// A dimmed backdrop that keeps its card centred.
QWidget* makeBackdrop(QWidget* card)
{
    auto* root = new LayerView;
    root->layer().setBackgroundColor(Color(QColor(0, 0, 0, 140)));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(DialogCardStyle::kCardMargin, 0, DialogCardStyle::kCardMargin, 0);
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    card->setParent(root);
    card->setMaximumWidth(DialogCardStyle::kCardMaxWidth);
    // With stretches of 1, 100 and 1 the card takes nearly the whole row until it reaches
    // kCardMaxWidth. Beyond that the two side stretches share the spare width equally and keep it
    // centred.
    row->addWidget(card, 100);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    return root;
}
} // namespace

std::shared_ptr<FaceFixProcessingDialogViewController> FaceFixProcessingDialogViewController::instantiate()
{
    auto dialog = Storyboard(kStoryboard).instantiate<FaceFixProcessingDialogViewController>(kIdentifier);
    if (!dialog) return nullptr;
    dialog->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    dialog->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    return dialog;
}

// The texts are localized once, here, and messages is const, so a dialog keeps the wording it was
// built with.
FaceFixProcessingDialogViewController::FaceFixProcessingDialogViewController()
    : ViewController(kIdentifier)
    , messages(stepMessages())
{
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

FaceFixProcessingDialogViewController::~FaceFixProcessingDialogViewController() = default;

void FaceFixProcessingDialogViewController::loadView()
{
    // The card starts without a parent because the backdrop does not exist yet; makeBackdrop takes
    // it over at the end.
    m_contentView = DialogCardStyle::makeCard(QStringLiteral("contentView"), nullptr);
    auto* layout = new QVBoxLayout(m_contentView);
    layout->setContentsMargins(24, 28, 24, 28);
    layout->setSpacing(20);
    m_headingLabel = DialogCardStyle::makeTitleLabel(QStringLiteral("headingLabel"), m_contentView);
    m_headingLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(m_headingLabel);

    m_baseBar = new LayerView(m_contentView);
    m_baseBar->setObjectName(QStringLiteral("fullProgressBaseBarView"));
    m_baseBar->setFixedHeight(kBarHeight);
    m_baseBar->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHighest()));
    m_baseBar->layer().setCornerRadius(kBarHeight / 2.0);
    // The filled bar is in no layout, so Qt will not resize it along with its track. The filter
    // lets eventFilter do that.
    m_baseBar->installEventFilter(this);
    m_doneBar = new LayerView(m_baseBar);
    m_doneBar->setObjectName(QStringLiteral("progressDoneBarView"));
    m_doneBar->layer().setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    m_doneBar->layer().setCornerRadius(kBarHeight / 2.0);
    layout->addWidget(m_baseBar);

    QWidget* root = makeBackdrop(m_contentView);
    root->setObjectName(QStringLiteral("faceFixProcessingDialog"));
    setView(root);
}

void FaceFixProcessingDialogViewController::viewDidLoad()
{
    showActiveMessage();
}

// The accessors call view() before reading the pointer, because loadView is what fills it in.
QWidget* FaceFixProcessingDialogViewController::contentView() { view(); return m_contentView; }
Label* FaceFixProcessingDialogViewController::headingLabel() { view(); return m_headingLabel; }
QWidget* FaceFixProcessingDialogViewController::fullProgressBaseBarView() { view(); return m_baseBar; }
QWidget* FaceFixProcessingDialogViewController::progressDoneBarView() { view(); return m_doneBar; }

bool FaceFixProcessingDialogViewController::hasRunningTimer() const
{
    return m_timer && m_timer->isValid();
}

void FaceFixProcessingDialogViewController::showActiveMessage()
{
    // The index is a public field, so it may hold a value outside the list. In that case both the
    // heading and the bar keep what they showed.
    if (activeMessageIndex < 0 || activeMessageIndex >= messages.size()) return;
    if (m_headingLabel) m_headingLabel->setText(messages[activeMessageIndex]);
    // The step under way counts as filled: index 0 of 4 gives 0.25, and index 3 gives a full bar.
    updateProgress(double(activeMessageIndex + 1) / double(messages.size()));
}

void FaceFixProcessingDialogViewController::updateProgress(double fraction)
{
    m_progress = std::clamp(fraction, 0.0, 1.0);
    layoutDoneBar();
}

void FaceFixProcessingDialogViewController::advanceMessage()
{
    // Starting from index 0, three ticks move to index 3. The fourth finds no further message and
    // stops the timer, leaving the last message and the full bar in place.
    if (activeMessageIndex < messages.size() - 1) {
        ++activeMessageIndex;
        showActiveMessage();
        return;
    }
    if (m_timer) m_timer->invalidate();
}

void FaceFixProcessingDialogViewController::setTimer(std::unique_ptr<RepeatingTimer> timer)
{
    // The old timer is stopped before it is replaced, so two timers never drive the messages
    // together. Passing null just stops the current one.
    if (m_timer) m_timer->invalidate();
    m_timer = std::move(timer);
}

void FaceFixProcessingDialogViewController::onTimeCycleCompletion()
{
    advanceMessage();
}

void FaceFixProcessingDialogViewController::dismissDialog(bool animated, std::function<void()> completion)
{
    dismiss(animated, std::move(completion));
}

bool FaceFixProcessingDialogViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed here; it still goes on to the base class.
    if (watched == m_baseBar && event->type() == QEvent::Resize) layoutDoneBar();
    return ViewController::eventFilter(watched, event);
}

void FaceFixProcessingDialogViewController::layoutDoneBar()
{
    // Progress may be set before the view is loaded. The fraction then waits in m_progress and is
    // drawn at the track's first resize.
    if (!m_baseBar || !m_doneBar) return;
    // A track 300 wide at 0.25 gets a filled part of 75; other results are rounded to the nearest
    // pixel.
    m_doneBar->setGeometry(0, 0, int(std::lround(m_baseBar->width() * m_progress)), m_baseBar->height());
}

} // namespace ornivel
