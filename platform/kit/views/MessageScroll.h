#pragma once

#include "platform/kit/views/ScrollView.h"

namespace ornivel {

// A dialog's message that scrolls inside its card when the window is too short for all of it,
// so that the card's title and buttons stay on show. It asks for the message's whole height
// until fitting the card to the room left takes some of it away.
class MessageScroll : public ScrollView {
    Q_OBJECT
public:
    explicit MessageScroll(QWidget* message, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The height of the card (which holds this view in its layout) at that width, at most room:
    // the message gives up the height the card lacks, down to a few lines, and scrolls.
    int fitCard(QWidget* card, int width, int room);

private:
    int messageHeight(int width) const;

    int m_limit = QWIDGETSIZE_MAX;
};

} // namespace ornivel
