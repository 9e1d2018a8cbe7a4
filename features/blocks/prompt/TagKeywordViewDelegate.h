#pragma once

#include <QStringList>

namespace ornivel {

// What the tag-keyword picker reports to the view that opened it.
class TagKeywordViewDelegate {
public:
    virtual ~TagKeywordViewDelegate() = default;
    virtual void didSelectKeywords(const QStringList& keywords) = 0;
    virtual void keywordPickerDidClose() = 0;
};

} // namespace ornivel
