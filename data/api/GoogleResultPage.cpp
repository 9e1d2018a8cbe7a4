#include "data/api/GoogleResultPage.h"

#include "platform/core/Diagnostics.h"

#include <nlohmann/json.hpp>

#include <QTextDocument>
#include <QUrl>
#include <QVariant>

namespace ornivel {

namespace {

// A page from outside may name style sheets and pictures; reading its text needs none of them,
// so no local file or resource is ever opened for it.
class TextOnlyDocument : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

QString GoogleResultPage::plainText(const QByteArray& html)
{
    if (html.isEmpty()) return {};
    TextOnlyDocument document;
    document.setHtml(QString::fromUtf8(html));
    return document.toPlainText();
}

QList<GoogleAsset> GoogleResultPage::records(const QByteArray& html)
{
    QStringList lines = plainText(html).split(QLatin1Char('\n'));
    if (lines.size() < 2) return {};
    lines.removeLast();
    lines.removeFirst();

    QList<GoogleAsset> assets;
    for (const QString& line : lines) {
        const QByteArray utf8 = line.toUtf8();
        nlohmann::json parsed = nlohmann::json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
        if (parsed.is_discarded()) {
            Diagnostics::log(QStringLiteral("searchGoogle"),
                             QStringLiteral("The data couldn't be read because it isn't in the correct format."));
            continue;
        }
        if (parsed.is_object()) assets.append(GoogleAsset::fromDictionary(parsed));
    }
    return assets;
}

} // namespace ornivel
