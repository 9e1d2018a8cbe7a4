#pragma once

#include <QString>
#include <QStringList>

namespace ornivel {

// The prompt sheet as the advanced settings write into it: each call sets one value of its detail.
class ToolsArtGenAdvanceSettingProtocol {
public:
    virtual ~ToolsArtGenAdvanceSettingProtocol() = default;
    virtual void advanceSettingCfgDidChange(float cfg) = 0;
    virtual void advanceSettingNegativePromptDidChange(const QString& text) = 0;
    virtual void advanceSettingNegativeTagsDidChange(const QStringList& tags) = 0;
    virtual void advanceSettingStyleDidChange(qint64 styleId) = 0;
    virtual void advanceSettingModelDidChange(qint64 modelId) = 0;
};

} // namespace ornivel
