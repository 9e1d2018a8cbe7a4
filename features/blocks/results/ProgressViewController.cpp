/*
 * Shows a waiting card driven by timers alone. On each appearance the card is reset and four
 * timers start: one steps through the status texts and the bar, one counts the seconds, one brings
 * up the close button and one ends the wait. The close tap and the time-out both lead to finish,
 * which cancels the requests, dismisses the screen and then tells the delegate, once per
 * appearance. The controller owns the timers and stops them by resetting their pointers. The
 * widgets exist only after loadView.
 */
#include "features/blocks/results/ProgressViewController.h"

#include "data/config/GetProcessingDialogCrossTimeProtocol.h"
#include "data/config/GetProcessingFailedTimeProtocol.h"
#include "features/blocks/results/ProgressBarView.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "ui/dialogs/RequestCancellation.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QBoxLayout>

#include <cmath>

namespace ornivel {

namespace {

constexpr int kCardWidth = 320;

template <typename Reader>
std::shared_ptr<Reader> sharedReader()
{
    Container* container = SharedContainer::tryGet();
    return container ? container->resolve<Reader>() : nullptr;
}

// Whole seconds of a remote delay, or the default when it is missing, not finite or not positive.
double wholeSecondsOr(std::optional<double> remote, double fallback)
{
    if (!remote || !std::isfinite(*remote)) return fallback;
    // The fraction is cut before the sign test, so 45.8 gives 45, while 0.9 becomes 0 and gives
    // the fallback.
    const double whole = std::trunc(*remote);
    return whole > 0 ? whole : fallback;
}

} // namespace

ProgressViewController::ProgressViewController()
    : ProgressViewController(sharedReader<GetProcessingDialogCrossTimeProtocol>(), sharedReader<GetProcessingFailedTimeProtocol>())
{
}

ProgressViewController::ProgressViewController(std::shared_ptr<GetProcessingDialogCrossTimeProtocol> dialogCross,
                                               std::shared_ptr<GetProcessingFailedTimeProtocol> failed)
    : ViewController(QStringLiteral("ProgressViewController")), m_dialogCross(std::move(dialogCross)), m_failed(std::move(failed))
{
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

ProgressViewController::~ProgressViewController() = default;

// A missing reader becomes nullopt and so the default. startTimers asks once per run, so the delay
// is fixed for as long as its timer lives.
double ProgressViewController::dialogCrossSeconds() const
{
    return wholeSecondsOr(m_dialogCross ? std::optional(m_dialogCross->execute()) : std::nullopt, kDefaultDialogCrossSeconds);
}

double ProgressViewController::failedSeconds() const
{
    return wholeSecondsOr(m_failed ? std::optional(m_failed->execute()) : std::nullopt, kDefaultFailedSeconds);
}

// A negative count is shown as zero. Minutes are not wrapped into hours: 65 gives 1 and 5, so
// 01:05, and 6000 gives 100:00, as the width of 2 only pads.
QString ProgressViewController::elapsedText(qint64 seconds)
{
    if (seconds < 0) seconds = 0;
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Builds the widgets in code, from the status text down to the close button, on a card centred
// between two stretches over a dimmed root. viewWillAppear uses several of these pointers without
// a check, so they must be set here.
void ProgressViewController::loadView()
{
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("progressView"));
    root->layer().setBackgroundColor(Color(QColor(0, 0, 0, 153)));

    auto* card = new LayerView(root);
    card->setObjectName(QStringLiteral("progressCard"));
    card->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    card->layer().setCornerRadius(24);
    card->setFixedWidth(kCardWidth);

    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 28, 24, 24);
    layout->setSpacing(0);

    m_statusLabel = new Label(card);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setNumberOfLines(0);
    m_statusLabel->setMinimumHeight(56); // two lines of the long-wait text; the card keeps its height
    m_statusLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    layout->addWidget(m_statusLabel);
    layout->addSpacing(20);

    m_progressBar = new ProgressBarView(card);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    layout->addWidget(m_progressBar);
    layout->addSpacing(16);

    m_timerLabel = new Label(card);
    m_timerLabel->setObjectName(QStringLiteral("timerLabel"));
    m_timerLabel->setAlignment(Qt::AlignCenter);
    m_timerLabel->setFont(Typography::font(FontFace::SemiBold, 28));
    m_timerLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    layout->addWidget(m_timerLabel);
    layout->addSpacing(6);

    m_timerStackView = new QWidget(card);
    m_timerStackView->setObjectName(QStringLiteral("timerStackView"));
    auto* hintRow = new QHBoxLayout(m_timerStackView);
    hintRow->setContentsMargins(0, 0, 0, 0);
    m_timerDescriptionLabel = new Label(m_timerStackView);
    m_timerDescriptionLabel->setObjectName(QStringLiteral("timerDescriptionLabel"));
    m_timerDescriptionLabel->setAlignment(Qt::AlignCenter);
    m_timerDescriptionLabel->setFont(Typography::font(FontFace::Regular, 13));
    m_timerDescriptionLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    hintRow->addWidget(m_timerDescriptionLabel, 1);
    layout->addWidget(m_timerStackView);

    m_retryLabel = new Label(localized(QStringLiteral("You can close this and try again.")), card);
    m_retryLabel->setObjectName(QStringLiteral("retryLabel"));
    m_retryLabel->setAlignment(Qt::AlignCenter);
    m_retryLabel->setNumberOfLines(0);
    m_retryLabel->setFont(Typography::font(FontFace::Regular, 13));
    m_retryLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    // Layout spacers stay when the label between them is hidden, so these two keep 24 below the
    // hint while the wait is normal.
    layout->addSpacing(12);
    layout->addWidget(m_retryLabel);
    layout->addSpacing(12);

    m_closeBtn = new Button(localized(QStringLiteral("Close")), card);
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    m_closeBtn->setFont(Typography::font(FontFace::SemiBold, 16));
    m_closeBtn->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    m_closeBtn->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    // Half of 48 gives fully round ends once fireCancelTimer has raised the button to that height.
    m_closeBtn->setCornerRadius(kCloseButtonHeight / 2);
    m_closeBtn->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_closeBtn);
    connect(m_closeBtn, &Button::clicked, this, [this] { closeBtnTapped(); });

    auto* centre = new QVBoxLayout(root);
    centre->setContentsMargins(24, 24, 24, 24);
    centre->addStretch(1);
    centre->addWidget(card, 0, Qt::AlignHCenter);
    centre->addStretch(1);

    setView(root);
    setCloseBtnHeight(0);
}

// In these accessors the comma operator runs view() first, which loads the view if need be, and
// only then is the pointer read; read before loading, it would be null.
Label* ProgressViewController::retryLabel() { return view(), m_retryLabel.data(); }
ProgressBarView* ProgressViewController::progressBar() { return view(), m_progressBar.data(); }
Label* ProgressViewController::statusLabel() { return view(), m_statusLabel.data(); }
QWidget* ProgressViewController::timerStackView() { return view(), m_timerStackView.data(); }
Label* ProgressViewController::timerDescriptionLabel() { return view(), m_timerDescriptionLabel.data(); }
Label* ProgressViewController::timerLabel() { return view(), m_timerLabel.data(); }
Button* ProgressViewController::closeBtn() { return view(), m_closeBtn.data(); }

// Height and visibility move together: 0 takes the button away, 48 shows it. Before the view is
// loaded only the number is kept.
void ProgressViewController::setCloseBtnHeight(double height)
{
    m_closeBtnHeight = height;
    if (!m_closeBtn) return;
    m_closeBtn->setFixedHeight(int(height));
    m_closeBtn->setVisible(height > 0);
}

void ProgressViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setupTimerDescription();
}

void ProgressViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The controller can be shown again after finish has set the flag; without this the close
    // button and the time-out would do nothing.
    m_finishing = false;
    const auto texts = progressStatusDict.find(progressType.value_or(ProgressType::Generate));
    m_statusLabel->setText(texts != progressStatusDict.end() && !texts->second.isEmpty() ? localized(texts->second.first()) : QString());
    // From here the changes that fireCancelTimer made in an earlier run are undone: the retry
    // line, the larger font and the button.
    m_retryLabel->hide();
    m_statusLabel->setFont(Typography::font(FontFace::SemiBold, 14));
    setCloseBtnHeight(0);
    m_progressBar->setProgress(0);
    m_timerLabel->setText(QStringLiteral("00:00"));
    setupTimerDescription();
    startTimers();
}

void ProgressViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    stopTimers();
    setCloseBtnHeight(0);
}

void ProgressViewController::stopTimers()
{
    timer.reset();
    cancelTimer.reset();
    errorTimer.reset();
    currentProgressTimer.reset();
}

// Runs at load and on each appearance, so a value set between two showings is picked up. Called
// before the view exists, it does nothing.
void ProgressViewController::setupTimerDescription()
{
    if (!m_timerStackView) return;
    m_timerStackView->hide();
    if (loadingTimerValue < 1) return;
    m_timerStackView->show();
    m_timerDescriptionLabel->setText(QStringLiteral("It might take upto ") + QString::number(loadingTimerValue) + QStringLiteral("sec"));
}

// Assigning a new timer drops the old one, so a second call restarts the timers rather than
// doubling them. The first text already counts as a step: with three texts the bar goes 0.33,
// 0.66, 0.99.
void ProgressViewController::startTimers()
{
    m_progressBar->setProgress(kProgressStep);
    timer = RepeatingTimer::scheduledTimer(kStatusInterval, true, this, [this] { fireTimer(); });
    // The failure fires once: it cancels and leaves, and a second report would be a lie.
    errorTimer = RepeatingTimer::scheduledTimer(failedSeconds(), false, this, [this] { handleProcessingTimeout(); });
    // Set to repeat, but fireCancelTimer drops it on its first firing.
    cancelTimer = RepeatingTimer::scheduledTimer(dialogCrossSeconds(), true, this, [this] { fireCancelTimer(); });
    m_elapsedSeconds = 0;
    currentProgressTimer = RepeatingTimer::scheduledTimer(kClockInterval, true, this, [this] { updateElapsedTime(); });
}

// The step is queued, so the screen may have left its window by the time it runs; advanceStatus
// checks for that.
void ProgressViewController::fireTimer()
{
    MainQueue::async(this, [this] { advanceStatus(); });
}

// Keeps no index: the place in the script is found from the text on show. When the label holds a
// text from outside the list, such as the long-wait notice, the step is skipped and the notice
// stays.
void ProgressViewController::advanceStatus()
{
    QWidget* root = viewIfLoaded();
    if (!root || !window() || !progressType) return;
    const auto texts = progressStatusDict.find(*progressType);
    if (texts == progressStatusDict.end()) return;
    QStringList shown;
    // Localised as in viewWillAppear, since the label holds the localised form and the raw keys
    // might not match it.
    for (const QString& text : texts->second) shown << localized(text);
    const qsizetype at = shown.indexOf(m_statusLabel->text());
    if (at < 0) return;
    const qsizetype next = at + 1;
    if (next < shown.size()) {
        m_progressBar->setProgress(m_progressBar->progress() + kProgressStep);
        m_statusLabel->setText(shown.at(next));
    } else {
        // The last text stays on show. For Generate that is index 2; the next, 3, is not below the
        // size of 3, so the timer ends.
        timer.reset();
    }
}

void ProgressViewController::updateElapsedTime()
{
    ++m_elapsedSeconds;
    m_timerLabel->setText(elapsedText(m_elapsedSeconds));
}

void ProgressViewController::fireCancelTimer()
{
    setCloseBtnHeight(kCloseButtonHeight);
    m_statusLabel->setText(QStringLiteral("It’s taking longer than\n expected."));
    m_statusLabel->setFont(Typography::font(FontFace::SemiBold, 20));
    m_retryLabel->show();
    cancelTimer.reset();
}

void ProgressViewController::handleProcessingTimeout()
{
    finish(&ProgressViewControllerDelegate::progressDidFail);
}

void ProgressViewController::closeBtnTapped()
{
    // finish has this test too, but progressWillClose must not be announced once the time-out has
    // begun to end the screen.
    if (m_finishing) return;
    // Before the cancel: the cancelled request's failure can come before the screen has gone.
    if (ProgressViewControllerDelegate* target = delegate.get()) target->progressWillClose(*this);
    finish(&ProgressViewControllerDelegate::progressDidClose);
}

// The report argument points to the delegate method to call, so both endings share this one path.
void ProgressViewController::finish(void (ProgressViewControllerDelegate::*report)(ProgressViewController&))
{
    // A close tap and the time-out in the same moment end the screen once.
    if (m_finishing) return;
    m_finishing = true;
    errorTimer.reset();
    cancelAllRequests();
    // The controller may be gone when the dismissal completes; the guarded pointer is null in that
    // case. The delegate too is fetched only at that moment.
    QPointer<ProgressViewController> self(this);
    dismiss(true, [self, report] {
        if (!self) return;
        if (ProgressViewControllerDelegate* target = self->delegate.get()) (target->*report)(*self);
    });
}

void ProgressViewController::cancelAllRequests()
{
    RequestCancellation::cancelDataTasks();
    RequestCancellation::cancelUploadTasks();
    RequestCancellation::cancelDownloadTasks();
}

} // namespace ornivel
