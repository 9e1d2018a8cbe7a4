#pragma once

#include "platform/objectstore/ObjectMapping.h"

namespace ornivel {

// A textual-onboarding entry. The class belongs to the database's schema so that files keep its
// table, but nothing in the app reads or writes it.
struct StoredTextualOnboarding {
    std::optional<QString> feature_id;
    std::optional<QString> descriptionText;
    std::optional<bool> enable_onboarding;

    static const ObjectMapping<StoredTextualOnboarding>& mapping();
    static const ObjectSchema& schema() { return mapping().schema(); }
    ObjectRow toRow() const { return mapping().toRow(*this); }
    static StoredTextualOnboarding fromRow(const ObjectRow& row) { return mapping().fromRow(row); }

    bool operator==(const StoredTextualOnboarding&) const = default;
};

} // namespace ornivel
