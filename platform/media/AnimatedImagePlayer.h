#pragma once

#include "platform/dispatch/RepeatingTimer.h"
#include "platform/media/AnimatedImage.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace ornivel {

class ImageView;

// Plays an animated picture in an image view, frame after frame on the dispatch scheduler (so
// tests step it with the manual clock), looping as the file asks. It advances only while the view
// is visible: a hidden view (or one in a hidden screen or tab) keeps its frame and costs nothing
// until it is shown again. One player per view; it goes away with the view.
class AnimatedImagePlayer : public QObject {
    Q_OBJECT
public:
    // Shows the first frame at once and plays while the view is visible; replaces the view's
    // previous player.
    static AnimatedImagePlayer* play(ImageView* view, std::shared_ptr<const AnimatedImage> animation);
    // Stops the view's player, leaving its current frame shown.
    static void stop(ImageView* view);
    static AnimatedImagePlayer* of(const ImageView* view);

    int currentFrame() const { return m_frame; }
    int completedLoops() const { return m_loops; }
    // Advancing now: not finished, not stopped, and the view visible.
    bool isPlaying() const { return m_timer != nullptr; }
    const AnimatedImage& animation() const { return *m_animation; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AnimatedImagePlayer(ImageView* view, std::shared_ptr<const AnimatedImage> animation);
    void show(int frame);
    void advance();
    void schedule();

    QPointer<ImageView> m_view;
    std::shared_ptr<const AnimatedImage> m_animation;
    std::unique_ptr<RepeatingTimer> m_timer;
    int m_frame = 0;
    int m_loops = 0;
    bool m_finished = false;
};

} // namespace ornivel
