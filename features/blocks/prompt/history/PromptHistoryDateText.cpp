/*
 * Picks the day label by comparing two local dates, so 23:50 seen at 00:10 is already yesterday.
 */
#include "features/blocks/prompt/history/PromptHistoryDateText.h"

#include "platform/kit/base/Localizable.h"

namespace ornivel {

PromptHistoryDateText::PromptHistoryDateText(Clock clock, QLocale locale)
    : m_clock(std::move(clock)), m_locale(std::move(locale))
{
}

QString PromptHistoryDateText::text(const QDateTime& time) const
{
    const QDate day = time.toLocalTime().date();
    // The clock is asked on every call, so a label made after midnight follows the new day.
    const QDate today = m_clock().toLocalTime().date();
    if (day == today) return localized(QStringLiteral("Today"));
    if (day == today.addDays(-1)) return localized(QStringLiteral("Yesterday"));
    return m_locale.toString(day, QStringLiteral("MMMM d, yyyy"));
}

} // namespace ornivel
