/*
 * Holds the tag groups, the keywords of the group on show and the keywords chosen so far. Loading
 * reads a catalogue through the reader, fills the group names and the keyword lists by name, then
 * shows the selected group. Choosing changes selectedKeywords alone, so a reload or a switch of
 * group keeps the choice.
 */
#include "features/blocks/prompt/TagKeywordViewModel.h"

#include "data/records/TagsResponse.h"
#include "ui/home/HomeViewModel.h"

namespace ornivel {

// An empty reader is replaced by the remote one, because loadTags() calls it at once.
TagKeywordViewModel::TagKeywordViewModel(CatalogueReader reader)
    : m_reader(reader ? std::move(reader) : CatalogueReader(&TagKeywordViewModel::remoteCatalogue))
{
    loadTags();
}

TagKeywordViewModel::~TagKeywordViewModel() = default;

std::optional<TagsResponse> TagKeywordViewModel::remoteCatalogue(bool isPromptTags)
{
    const RemoteConfigAllCases& cases = HomeViewModel::shared().remoteConfigUseCases;
    // A use case that is not set gives no catalogue, which loadTags() treats as nothing to offer.
    if (isPromptTags) return cases.getTagsKeywords ? cases.getTagsKeywords->execute() : std::nullopt;
    return cases.getNegativeTags ? cases.getNegativeTags->execute() : std::nullopt;
}

void TagKeywordViewModel::loadTags()
{
    const std::optional<TagsResponse> catalogue = m_reader(isPromptTags);
    if (!catalogue || !catalogue->data) {
        // Nothing to offer: no groups and no keywords of an earlier catalogue; the choice stays.
        KeywordDataset.clear();
        tags = QStringList();
        keywords = QStringList();
        return;
    }
    QStringList names;
    KeywordDataset.clear();
    for (const TagsData& group : *catalogue->data) {
        const QString name = group.name.value_or(QString());
        names << name;
        // Groups are stored by name, so of two with the same name the later one counts, even when
        // it has no tags and removes the earlier list.
        if (group.tags) KeywordDataset.insert(name, *group.tags);
        else KeywordDataset.remove(name);
    }
    tags = names;
    // Comes after tags is set, since the index is looked up there.
    showKeywordsAt(selectedIndex);
}

void TagKeywordViewModel::showKeywordsAt(int index)
{
    const QStringList names = tags.value();
    // An index outside the groups leaves the keywords on show as they are.
    if (index < 0 || index >= names.size()) return;
    const auto found = KeywordDataset.constFind(names.at(index));
    if (found != KeywordDataset.constEnd()) keywords = *found;
}

void TagKeywordViewModel::showKeywordsOfSelectedTag()
{
    showKeywordsAt(selectedIndex);
    isUpdateEnabled = true;
}

// A newly chosen keyword goes to the end, so the list keeps the order of choosing.
void TagKeywordViewModel::toggleKeyword(const QString& keyword)
{
    QStringList chosen = selectedKeywords.value();
    const qsizetype at = chosen.indexOf(keyword);
    if (at >= 0) chosen.removeAt(at);
    else chosen << keyword;
    selectedKeywords = chosen;
    isUpdateEnabled = true;
}

// An index out of range changes nothing and does not enable the update.
void TagKeywordViewModel::removeKeyword(qsizetype index)
{
    QStringList chosen = selectedKeywords.value();
    if (index < 0 || index >= chosen.size()) return;
    chosen.removeAt(index);
    selectedKeywords = chosen;
    isUpdateEnabled = true;
}

} // namespace ornivel
