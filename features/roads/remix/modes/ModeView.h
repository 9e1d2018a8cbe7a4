#pragma once

#include "data/records/Mode.h"

#include "platform/kit/layers/LayerView.h"

#include <optional>

namespace ornivel {

class ImageView;
class Label;

// The card of the job's current mode: its thumbnail and name. The host sets the mode, calls
// configure() and handles taps on the card.
class ModeView : public LayerView {
    Q_OBJECT
public:
    static constexpr int kHeight = 72;

    explicit ModeView(QWidget* parent = nullptr);

    std::optional<Mode> mode;
    // Nothing while there is no mode: the card keeps what it showed.
    void configure();

    ImageView* modeImage() const { return m_modeImage; }
    Label* modeTitle() const { return m_modeTitle; }
    Label* viewMoreLabel() const { return m_viewMoreLabel; }

private:
    ImageView* m_modeImage = nullptr;
    Label* m_modeTitle = nullptr;
    Label* m_viewMoreLabel = nullptr;
};

} // namespace ornivel
