#pragma once

#include "platform/reactive/Published.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

namespace ornivel {

struct TagsResponse;

// The keyword picker's state: the groups of the prompt or negative-prompt tag catalogue, the
// group on show, and the user's choice (exact text, in the order chosen; duplicates handed in
// stay). A missing or undecodable catalogue shows no groups and keeps the choice.
class TagKeywordViewModel {
public:
    // Reads one catalogue: true the prompt keywords, false the negative-prompt tags.
    using CatalogueReader = std::function<std::optional<TagsResponse>(bool isPromptTags)>;

    // Loads the prompt keywords at once. Without a reader, the remote configuration's.
    explicit TagKeywordViewModel(CatalogueReader reader = {});
    virtual ~TagKeywordViewModel();

    int selectedIndex = 0;
    bool isPromptTags = true;
    Published<bool> isUpdateEnabled{false};
    Published<QStringList> selectedKeywords{QStringList()};
    Published<QStringList> tags{QStringList()};
    Published<QStringList> keywords{QStringList()};
    QHash<QString, QStringList> KeywordDataset;

    virtual void loadTags();
    virtual void showKeywordsOfSelectedTag();
    virtual void toggleKeyword(const QString& keyword);
    // The chosen-keyword row's cross; an index outside the choice does nothing.
    void removeKeyword(qsizetype index);

    static std::optional<TagsResponse> remoteCatalogue(bool isPromptTags);

private:
    void showKeywordsAt(int index);
    CatalogueReader m_reader;
};

} // namespace ornivel
