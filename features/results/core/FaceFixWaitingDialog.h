#pragma once

#include "features/face_enhance/FaceFixProcessingDialogProtocol.h"
#include "platform/kit/ViewController.h"

#include <QPointer>
#include <QStringList>

namespace ornivel {

class Label;

// The dialog that covers the result screen while a face fix runs, until the face-enhancement
// screens bring their own under "FaceFix"/"FaceFixProcessingDialogViewController". It steps
// through its messages on each tick of the timer it is given.
class FaceFixWaitingDialog : public ViewController, public FaceFixProcessingDialogProtocol {
    Q_OBJECT
public:
    FaceFixWaitingDialog();
    ~FaceFixWaitingDialog() override;

    bool isFaceFound = false;
    bool hasTimer() const { return bool(m_timer); }
    Label* statusLabel() const;

    void setIsFaceFound(bool found) override { isFaceFound = found; }
    void setTimer(std::unique_ptr<RepeatingTimer> timer) override { m_timer = std::move(timer); }
    void onTimeCycleCompletion() override;
    void dismissDialog(bool animated, std::function<void()> completion) override;

protected:
    void loadView() override;

private:
    std::unique_ptr<RepeatingTimer> m_timer;
    QPointer<Label> m_status;
    int m_step = 0;
};

} // namespace ornivel
