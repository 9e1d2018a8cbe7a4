#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>

namespace ornivel {

// The day line of a history row: "Today", "Yesterday" (localised), else the full date in the
// locale's month names. Days are calendar days in the local time zone, not spans of 24 hours.
class PromptHistoryDateText {
public:
    using Clock = std::function<QDateTime()>;

    explicit PromptHistoryDateText(Clock clock = &QDateTime::currentDateTime, QLocale locale = QLocale::system());

    QString text(const QDateTime& time) const;

private:
    Clock m_clock;
    QLocale m_locale;
};

} // namespace ornivel
