#pragma once

#include "platform/kit/base/ContentMode.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace ornivel {
class EnhancedAVPlayer;

// Shows a player's video: each frame is painted in this plain widget, so views laid over it (a
// thumbnail, buttons) draw above the picture.
class PlayerLayerView : public QWidget {
    Q_OBJECT
public:
    explicit PlayerLayerView(QWidget* parent = nullptr);
    ~PlayerLayerView() override;

    EnhancedAVPlayer* player() const { return m_player; }
    void setPlayer(EnhancedAVPlayer* player);

    ContentMode videoGravity() const { return m_gravity; }
    void setVideoGravity(ContentMode gravity);

    // The frame shown now; null before the first one.
    QImage currentFrame() const { return m_frame; }
    bool isReadyForDisplay() const { return !m_frame.isNull(); }

signals:
    void readyForDisplayChanged(bool ready);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void frameChanged(const QImage& frame);

    QPointer<EnhancedAVPlayer> m_player;
    ContentMode m_gravity = ContentMode::ScaleAspectFit;
    QImage m_frame;
};

} // namespace ornivel
