#pragma once

#include "platform/core/JsonFwd.h"

#include <QString>

#include <optional>

namespace ornivel {

// One result of the web image search: a line of its result page, read as a JSON object. Only
// the full picture (ou), its thumbnail (tu) and the full picture's size (ow, oh) come from the
// line; the other fields stay absent.
struct GoogleAsset {
    std::optional<QString> st;
    std::optional<QString> ru;
    std::optional<qint64> cb;
    std::optional<QString> rh;
    std::optional<QString> id;
    std::optional<qint64> rmt;
    std::optional<qint64> oh;
    std::optional<QString> rid;
    std::optional<QString> isu;
    std::optional<qint64> cr;
    std::optional<QString> bce;
    std::optional<QString> clt;
    std::optional<QString> pt;
    std::optional<qint64> ct;
    std::optional<qint64> itg;
    std::optional<qint64> ow;
    std::optional<QString> tu;
    std::optional<QString> ou;
    std::optional<qint64> th;
    std::optional<qint64> rt;
    std::optional<qint64> tw;
    std::optional<QString> os;

    // Never fails: a key of another kind than expected (a width written as text) leaves its
    // field absent, and an object without any of the four keys still gives a record.
    static GoogleAsset fromDictionary(const json::Value& dictionary);

    bool operator==(const GoogleAsset&) const = default;
};

} // namespace ornivel
