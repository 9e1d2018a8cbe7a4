/*
 * Builds the spoken names of result pictures from zero-based positions.
 */
#include "features/blocks/results/ResultPictureName.h"

#include "platform/kit/base/Localizable.h"

namespace ornivel {

QString ResultPictureName::of(qsizetype index, qsizetype count, const QString& prompt)
{
    // Index 1 of 4 reads "Result 2 of 4".
    const QString place = localized(QStringLiteral("Result %1 of %2")).arg(index + 1).arg(count);
    const QString said = prompt.simplified();
    // The prompt is appended after the substitutions, so a "%1" typed in it stays as text.
    return said.isEmpty() ? place : place + QStringLiteral(": ") + said;
}

QString ResultPictureName::more(qsizetype count)
{
    return count == 1 ? localized(QStringLiteral("1 more result")) : localized(QStringLiteral("%1 more results")).arg(count);
}

} // namespace ornivel
