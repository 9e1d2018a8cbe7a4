/*
 * Steps an image view through an animation: show() sets a frame, schedule() arms a timer for that
 * frame's delay, and advance() picks the next frame and calls show() again. The timer's presence
 * is the playing state, so a Hide event drops it and a Show event arms a new one for the current
 * frame's full delay.
 */
#include "platform/media/AnimatedImagePlayer.h"

#include "platform/kit/views/ImageView.h"

#include <QEvent>

namespace ornivel {

namespace {
// Every frame scaled once to the size the view draws it at, then only copied: a loop of a card's
// animation fits many times over.
constexpr qint64 kScaledFramesBytes = qint64(32) << 20;
} // namespace

AnimatedImagePlayer::AnimatedImagePlayer(ImageView* view, std::shared_ptr<const AnimatedImage> animation)
    : QObject(view), m_view(view), m_animation(std::move(animation))
{
    setObjectName(QStringLiteral("animatedImagePlayer"));
    view->setScaledCacheLimit(kScaledFramesBytes);
    // Show and hide events reach the view also when a screen, tab or window above it changes.
    view->installEventFilter(this);
}

AnimatedImagePlayer* AnimatedImagePlayer::of(const ImageView* view)
{
    // The view's child list is the only record of its player, looked up by the object name the
    // constructor sets.
    return view ? view->findChild<AnimatedImagePlayer*>(QStringLiteral("animatedImagePlayer"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

AnimatedImagePlayer* AnimatedImagePlayer::play(ImageView* view, std::shared_ptr<const AnimatedImage> animation)
{
    if (!view || !animation || animation->frames.isEmpty()) return nullptr;
    // Must come before the constructor: stop() sets the view's scaled cache limit to 0, and the
    // constructor raises it again.
    stop(view);
    auto* player = new AnimatedImagePlayer(view, std::move(animation));
    player->show(0);
    return player;
}

void AnimatedImagePlayer::stop(ImageView* view)
{
    if (AnimatedImagePlayer* player = of(view)) {
        player->m_timer.reset();
        player->m_finished = true;
        view->removeEventFilter(player);
        view->setScaledCacheLimit(0);
        // Detached at once because deleteLater() waits for the event loop, and of() would still
        // find the stopped player until then.
        player->setParent(nullptr);
        player->deleteLater();
    }
}

bool AnimatedImagePlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::Show)
            schedule();
        else if (event->type() == QEvent::Hide)
            m_timer.reset();
    }
    return QObject::eventFilter(watched, event);
}

void AnimatedImagePlayer::show(int frame)
{
    m_frame = frame;
    if (m_view) m_view->setImage(m_animation->frame(frame));
    if (m_animation->frameCount() < 2) m_finished = true;
    schedule();
}

void AnimatedImagePlayer::schedule()
{
    if (m_finished || !m_view || !m_view->isVisible()) {
        m_timer.reset();
        return;
    }
    m_timer = std::make_unique<RepeatingTimer>(m_animation->delay(m_frame) / 1000.0, false, [this](RepeatingTimer&) { advance(); }, this);
}

void AnimatedImagePlayer::advance()
{
    int next = m_frame + 1;
    if (next >= m_animation->frameCount()) {
        ++m_loops;
        // With loopCount 2 and three frames, the second pass past frame 2 makes m_loops 2; playing
        // ends and the last frame stays shown.
        if (m_animation->loopCount > 0 && m_loops >= m_animation->loopCount) {
            m_finished = true;
            m_timer.reset();
            return;
        }
        next = 0;
    }
    show(next);
}

} // namespace ornivel
