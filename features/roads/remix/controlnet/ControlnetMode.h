#pragma once

#include "data/records/CNMode.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QWidget>

namespace ornivel {

class Button;
class CNModelDelegate;

// The three fixed control modes (scribble, depth, pose) as buttons, with an info button. Every
// selection made while a delegate is set is reported, the already selected one included.
class ControlnetMode : public QWidget {
    Q_OBJECT
public:
    explicit ControlnetMode(QWidget* parent = nullptr);

    WeakDelegate<CNModelDelegate> delegate;
    CNMode selectedMode() const { return m_selectedMode; }
    void select(CNMode mode);

    Button* infoBtn() const { return m_infoBtn; }
    Button* scribbleButton() const { return m_scribbleButton; }
    Button* depthButton() const { return m_depthButton; }
    Button* poseButton() const { return m_poseButton; }
    Button* buttonFor(CNMode mode) const;

private:
    void style();

    CNMode m_selectedMode = CNMode::scribble;
    Button* m_infoBtn = nullptr;
    Button* m_scribbleButton = nullptr;
    Button* m_depthButton = nullptr;
    Button* m_poseButton = nullptr;
};

} // namespace ornivel
