#pragma once

#include <QString>
#include <QStringList>

namespace ornivel {

class TagKeywordViewDelegate;

// What an opener sets on the tag-keyword picker it made by identifier, before presenting it.
class TagKeywordPicking {
public:
    static inline const QString kStoryboard = QStringLiteral("TagKeywords");
    static inline const QString kIdentifier = QStringLiteral("TagKeywordsViewController");

    virtual ~TagKeywordPicking() = default;
    // Held weakly: the opener outlives the sheet or clears it.
    virtual void setTagKeywordDelegate(TagKeywordViewDelegate* delegate) = 0;
    virtual void setSelectedKeywords(const QStringList& keywords) = 0;
    // The negative-prompt field's picker offers the negative-prompt tags instead.
    virtual void useNegativePromptTags() {}
};

} // namespace ornivel
