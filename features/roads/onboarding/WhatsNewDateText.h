#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace ornivel {

struct NewFeature;

// The date-and-version line of an announced feature: how long ago it came, a bullet, the version.
class WhatsNewDateText {
public:
    // "Now" for the relative dates; the system clock unless a test sets its own.
    static void setClock(std::function<QDateTime()> clock);
    static QDateTime now();

    // The upload date written "dd-MM-yy"; two-digit years fall in the eighty years before and the
    // twenty after now. None when absent or not a date.
    static std::optional<QDate> date(const std::optional<QString>& text);
    // The date told relative to now in words, "3 days ago" or "in 2 weeks"; empty without a date.
    static QString relative(const std::optional<QDate>& date);
    // relative + " • " + version, each empty when absent.
    static QString line(const NewFeature& feature);
};

} // namespace ornivel
