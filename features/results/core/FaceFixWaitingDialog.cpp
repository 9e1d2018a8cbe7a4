/*
 * Shows a dimmed cover with one centred status line and moves that line through a fixed list of
 * messages. Each call of onTimeCycleCompletion() advances one step, while the dialog merely owns
 * the timer it was given until dismissDialog() lets it go.
 */
#include "features/results/core/FaceFixWaitingDialog.h"

#include "platform/kit/Label.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

namespace {
const QStringList kSteps{QStringLiteral("Looking for faces..."), QStringLiteral("Fixing faces..."),
                         QStringLiteral("Adding the details...")};
}

FaceFixWaitingDialog::FaceFixWaitingDialog()
{
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

FaceFixWaitingDialog::~FaceFixWaitingDialog() = default;

Label* FaceFixWaitingDialog::statusLabel() const { return m_status; }

void FaceFixWaitingDialog::loadView()
{
    ViewController::loadView();
    view()->setObjectName(QStringLiteral("faceFixDialog"));
    // Without this the palette's window colour set below would not be painted, and the cover would
    // not dim what lies behind.
    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 0, 160));
    view()->setPalette(palette);
    auto* layout = new QVBoxLayout(view());
    m_status = new Label(view());
    m_status->setObjectName(QStringLiteral("faceFixStatusLabel"));
    m_status->setText(kSteps.first());
    m_status->setFont(Typography::font(FontFace::SemiBold, 16));
    m_status->setTextColor(Color(Qt::white));
    m_status->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(m_status);
    layout->addStretch();
}

void FaceFixWaitingDialog::onTimeCycleCompletion()
{
    // Wraps round, so a long wait repeats the messages: 0, 1, 2, then 0 again.
    m_step = (m_step + 1) % kSteps.size();
    // The label does not exist until loadView() has run, so an earlier tick moves only the step.
    if (m_status) m_status->setText(kSteps[m_step]);
}

void FaceFixWaitingDialog::dismissDialog(bool animated, std::function<void()> completion)
{
    m_timer.reset();
    dismiss(animated, std::move(completion));
}

} // namespace ornivel
