#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace ornivel {

class IPAdvanceDelegate;

// The first screen of "AdvanceSettings"/"IPAdvanceNav" adopts this: the host's values for the
// first display and the host itself, set before the sheet is shown.
class IPAdvanceSheetConfigurable {
public:
    static inline const QString kStoryboard = QStringLiteral("AdvanceSettings");
    static inline const QString kIdentifier = QStringLiteral("IPAdvanceNav");

    virtual ~IPAdvanceSheetConfigurable() = default;
    // The delegate is held weakly.
    virtual void configureAdvanceSheet(IPAdvanceDelegate* delegate, const std::optional<QString>& negativePrompt,
                                       std::optional<float> cfg, std::optional<quint64> seed, bool isFixedSeed) = 0;
};

} // namespace ornivel
