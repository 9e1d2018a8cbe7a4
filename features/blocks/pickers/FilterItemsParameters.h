#pragma once

#include "data/records/GeneralModelStyleSelectionTab.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace ornivel {

// The pickers' filter: the tab whose content the grid shows and the search text as the field
// last reported it (untrimmed).
struct FilterItemsParameters {
    GeneralModelStyleSelectionTab activeTab = GeneralModelStyleSelectionTab::popular;
    QString queryString;

    bool operator==(const FilterItemsParameters&) const = default;

    // The grid's items: the tab's list (all, the popular entries in order, or the favourites),
    // then, for a search that is not blank once trimmed, the entries whose name contains it,
    // compared case-insensitively under the user's locale. Nameless entries never match a search.
    template <typename Item, typename Name>
    QList<Item> apply(const QList<Item>& all, const QList<Item>& favourites, Name nameOf) const
    {
        QList<Item> start;
        switch (activeTab) {
        case GeneralModelStyleSelectionTab::all: start = all; break;
        case GeneralModelStyleSelectionTab::favourites: start = favourites; break;
        case GeneralModelStyleSelectionTab::popular:
            for (const Item& item : all)
                if (item.isPopular.value_or(false)) start << item;
            break;
        }
        const QString query = queryString.trimmed();
        if (query.isEmpty()) return start;
        const QLocale locale;
        const QString needle = locale.toLower(query);
        QList<Item> found;
        for (const Item& item : start) {
            const std::optional<QString> name = nameOf(item);
            if (name && locale.toLower(*name).contains(needle)) found << item;
        }
        return found;
    }
};

} // namespace ornivel
