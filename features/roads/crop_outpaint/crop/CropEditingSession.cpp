/*
 * Folds the flags and the scroll model's state into one editing state and reacts when it flips.
 * The setters just store, so update() has to follow them.
 */
#include "features/roads/crop_outpaint/crop/CropEditingSession.h"

#include "platform/kit/views/ScrollModel.h"

#include <utility>

namespace ornivel {

CropEditingSession::CropEditingSession(const ScrollModel& scroll, QObject* context, double refitDelay, Reactions reactions)
    : m_scroll(scroll)
    , m_context(context)
    , m_refitDelay(refitDelay)
    , m_reactions(std::move(reactions))
{
}

bool CropEditingSession::isActive() const
{
    return m_croping || m_scroll.isZooming() || m_scroll.isDragging() || m_scroll.isDecelerating() || m_touchesBegan
           || m_rotating;
}

void CropEditingSession::update()
{
    const bool active = isActive();
    // With no flip nothing runs, so repeated calls do not restart the re-fit delay.
    if (!m_isEditing && active) {
        m_isEditing = true;
        m_reactions.began();
        cancelRefit();
    } else if (m_isEditing && !active) {
        m_isEditing = false;
        m_reactions.ended();
        cancelRefit();
        m_timer = Scheduler::current().schedule(m_refitDelay, m_context, [this] {
            // Cleared first, so during the reaction no re-fit counts as pending.
            m_timer = 0;
            m_reactions.refit();
        });
    }
}

// The activity flags stay as they are; if one is still set, the next update() begins a new edit.
void CropEditingSession::endWithoutRefit()
{
    m_isEditing = false;
    m_reactions.ended();
    cancelRefit();
}

void CropEditingSession::cancelRefit()
{
    if (m_timer) Scheduler::current().cancel(m_timer);
    m_timer = 0;
}

} // namespace ornivel
