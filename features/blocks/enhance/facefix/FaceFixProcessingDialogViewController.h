#pragma once

#include "features/blocks/enhance/FaceFixProcessingDialogProtocol.h"
#include "platform/kit/controllers/ViewController.h"

#include <QPointer>
#include <QStringList>

#include <memory>

namespace ornivel {

class Label;
class LayerView;

// The card that stands over a screen while a face fix runs: one step message and a bar that fills
// a quarter per message. Each tick of the timer its caller gives it moves to the next message; the
// tick after the last one stops the timer.
class FaceFixProcessingDialogViewController : public ViewController, public FaceFixProcessingDialogProtocol {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("FaceFix");
    static inline const QString kIdentifier = QStringLiteral("FaceFixProcessingDialogViewController");

    // From the "FaceFix" storyboard, over the full screen with a cross-dissolve; the caller keeps
    // it and presents it, animated. Null when the storyboard does not hold it.
    static std::shared_ptr<FaceFixProcessingDialogViewController> instantiate();

    FaceFixProcessingDialogViewController();
    ~FaceFixProcessingDialogViewController() override;

    int activeMessageIndex = 0;
    const QStringList messages;
    bool isFaceFound = false;

    QWidget* contentView();
    Label* headingLabel();
    QWidget* fullProgressBaseBarView();
    QWidget* progressDoneBarView();
    // The part of the bar that is filled, 0 to 1.
    double progress() const { return m_progress; }
    bool hasRunningTimer() const;

    void showActiveMessage();
    void updateProgress(double fraction);
    void advanceMessage();

    // FaceFixProcessingDialogProtocol
    void setIsFaceFound(bool found) override { isFaceFound = found; }
    void setTimer(std::unique_ptr<RepeatingTimer> timer) override;
    void onTimeCycleCompletion() override;
    void dismissDialog(bool animated, std::function<void()> completion) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutDoneBar();

    std::unique_ptr<RepeatingTimer> m_timer;
    double m_progress = 0;
    QPointer<LayerView> m_contentView;
    QPointer<Label> m_headingLabel;
    QPointer<LayerView> m_baseBar;
    QPointer<LayerView> m_doneBar;
};

} // namespace ornivel
