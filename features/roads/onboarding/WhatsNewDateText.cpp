/*
 * Turns a feature's upload date and version into one line for display. line has date parse the
 * text and relative word its distance from today; both take the present from now(), so a clock
 * given to setClock moves them together.
 */
#include "features/roads/onboarding/WhatsNewDateText.h"

#include "data/records/NewFeature.h"
#include "platform/kit/base/Localizable.h"

namespace ornivel {

namespace {

std::function<QDateTime()>& clock()
{
    // Empty until setClock is called; as a local static it is built at first use.
    static std::function<QDateTime()> current;
    return current;
}

QString amount(qint64 count, const char* unit)
{
    // The plural is formed before the lookup, so translations are keyed on whole words such as
    // "day" and "days".
    const QString name = QString::fromLatin1(unit) + (count == 1 ? QString() : QStringLiteral("s"));
    return QStringLiteral("%1 %2").arg(count).arg(localized(name));
}

} // namespace

void WhatsNewDateText::setClock(std::function<QDateTime()> value)
{
    // Passing an empty function brings the system clock back.
    clock() = std::move(value);
}

QDateTime WhatsNewDateText::now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

std::optional<QDate> WhatsNewDateText::date(const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    // "05-03-24" parses as 1924; with 2025 as the present year that is before 1945, so it becomes
    // 2024.
    QDate parsed = QDate::fromString(*text, QStringLiteral("dd-MM-yy"));
    if (!parsed.isValid()) return std::nullopt;
    // Qt reads "yy" as 19yy; a two-digit year means the century nearest to now.
    const int thisYear = now().date().year();
    while (parsed.year() < thisYear - 80) parsed = parsed.addYears(100);
    while (parsed.year() > thisYear + 20) parsed = parsed.addYears(-100);
    return parsed;
}

QString WhatsNewDateText::relative(const std::optional<QDate>& date)
{
    if (!date) return {};
    const QDate today = now().date();
    const bool past = *date <= today;
    const QDate from = past ? *date : today, to = past ? today : *date;
    // The largest whole calendar unit between the two days.
    int months = (to.year() - from.year()) * 12 + to.month() - from.month();
    // From 31 January to 28 February the month numbers differ by 1, but 28 is below 31, so months
    // drops to 0 and the 28 days read as 4 weeks.
    if (to.day() < from.day()) --months;
    const qint64 days = from.daysTo(to);
    QString span;
    if (months >= 12)
        span = amount(months / 12, "year");
    else if (months >= 1)
        span = amount(months, "month");
    else if (days >= 7)
        span = amount(days / 7, "week");
    else if (days >= 1)
        span = amount(days, "day");
    else
        return localized(QStringLiteral("today"));
    return past ? localized(QStringLiteral("%1 ago")).arg(span) : localized(QStringLiteral("in %1")).arg(span);
}

QString WhatsNewDateText::line(const NewFeature& feature)
{
    return relative(date(feature.uploadDate)) + QStringLiteral(" \u2022 ") + feature.version.value_or(QString());
}

} // namespace ornivel
