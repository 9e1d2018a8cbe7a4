#pragma once

#include <QWidget>

namespace ornivel {

class Button;
class Label;

// The sheet's heading: its title and the close button. The title is centred at the medium
// height; released, it stands at the leading edge so that the close button has room.
class PromptHistoryHeadingCrossComponentView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;
    static constexpr int kSideInset = 20;
    static constexpr int kCentredPriority = 750;
    static constexpr int kReleasedPriority = 250;

    explicit PromptHistoryHeadingCrossComponentView(QWidget* parent = nullptr);

    Button* crossButton() const { return m_crossButton; }
    Label* headingLabel() const { return m_heading; }
    // What the centring constraint's priority stands at.
    int headingCenterXPriority() const { return m_centerPriority; }

    void centreHeading();
    void releaseHeading();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutHeading();

    Label* m_heading;
    Button* m_crossButton;
    int m_centerPriority = kCentredPriority;
};

} // namespace ornivel
