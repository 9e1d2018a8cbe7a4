/*
 * Collapses line breaks and runs of spaces in the row text before joining it, so a blank row
 * leaves no trailing space.
 */
#include "platform/kit/base/AccessibleName.h"

#include <QLatin1Char>

namespace ornivel::AccessibleName {

QString ofAction(const QString& action, const QString& rowText)
{
    const QString text = rowText.simplified();
    return text.isEmpty() ? action : action + QLatin1Char(' ') + text;
}

} // namespace ornivel::AccessibleName
