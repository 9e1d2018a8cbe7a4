#pragma once

#include "data/records/Style.h"
#include "platform/objectstore/ObjectMapping.h"

#include <QList>

namespace ornivel {

// A cached text-to-image style of the remote catalogue.
struct StoredStyle {
    qint64 id = 0;
    std::optional<qint64> style_id;
    std::optional<QString> style_name;
    std::optional<QString> style_thumb;
    QString init_prompt;
    QString init_neg_prompt;
    std::optional<bool> isPopular;

    StoredStyle() = default;
    // Absent initial prompts are kept as empty texts.
    explicit StoredStyle(const Style& style);
    // Absent numbers and texts read as 0 and the empty text; isPopular stays as stored.
    Style toStyle() const;

    // See CatalogueCache: one transaction, false when the database cannot be opened or written.
    static bool replaceAll(const QList<Style>& styles);
    static QList<Style> loadAll();

    static const ObjectMapping<StoredStyle>& mapping();
    static const ObjectSchema& schema() { return mapping().schema(); }
    ObjectRow toRow() const { return mapping().toRow(*this); }
    static StoredStyle fromRow(const ObjectRow& row) { return mapping().fromRow(row); }

    bool operator==(const StoredStyle&) const = default;
};

} // namespace ornivel
