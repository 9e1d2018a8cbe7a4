#pragma once

#include <QStringList>

namespace ornivel {

class TagKeywordViewDelegate;
class ViewController;

// Which tags the tag-keyword picker offers: the prompt's, or the negative prompt's.
enum class TagKeywordSet { Prompt, NegativePrompt };

// Opens the tag-keyword picker from a controller as a large sheet with its grabber, the given
// keywords selected and the given delegate told the choice. Returns false when the picker could
// not be made.
bool presentTagKeywords(ViewController* from, TagKeywordViewDelegate* delegate, const QStringList& selected,
                        TagKeywordSet set = TagKeywordSet::Prompt);

} // namespace ornivel
