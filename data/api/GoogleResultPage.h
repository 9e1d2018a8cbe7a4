#pragma once

#include "data/records/GoogleAsset.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace ornivel {

// The result page of the web image search: an HTML document whose text holds one JSON object
// per line between a first and a last line that carry none.
class GoogleResultPage {
public:
    // The plain text of an HTML document (UTF-8). Nothing the document refers to is loaded.
    static QString plainText(const QByteArray& html);

    // One record per line that parses as a JSON object, in line order; the first and the last
    // line are dropped. A line that is no JSON is skipped with a console line, any other JSON
    // value silently.
    static QList<GoogleAsset> records(const QByteArray& html);
};

} // namespace ornivel
