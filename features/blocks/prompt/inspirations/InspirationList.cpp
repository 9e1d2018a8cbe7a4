/*
 * Gives the inspiration screens their list, picture addresses and shuffle. The only state kept
 * here is the random source; the list is asked of the home's reader on each call, so two calls may
 * differ.
 */
#include "features/blocks/prompt/inspirations/InspirationList.h"

#include "data/config/GetInspirationsProtocol.h"
#include "platform/kit/views/ImageView.h"
#include "platform/media/ImageLoader.h"
#include "platform/settings/Settings.h"
#include "ui/home/HomeViewModel.h"

#include <QRandomGenerator>
#include <QUrl>

namespace ornivel {

namespace {
InspirationList::RandomSource systemSource()
{
    return [](quint64 bound) { return QRandomGenerator::global()->bounded(bound); };
}

InspirationList::RandomSource& source()
{
    // Created on first use, so it is ready even if called during static initialisation.
    static InspirationList::RandomSource random = systemSource();
    return random;
}
} // namespace

QList<Inspiration> InspirationList::current()
{
    const auto& reader = HomeViewModel::shared().remoteConfigUseCases.getInspirations;
    return reader ? reader->execute() : QList<Inspiration>();
}

QString InspirationList::imageAddress(const std::optional<Inspiration>& inspiration)
{
    const std::optional<QString> path = inspiration ? inspiration->inspiration_thumb : std::nullopt;
    // Host and path are joined as they stand, with no slash added between them.
    return Settings::shared().assetHost + path.value_or(QString());
}

void InspirationList::loadImage(ImageView* view, const std::optional<Inspiration>& inspiration)
{
    if (!view) return;
    const QUrl address(imageAddress(inspiration));
    // Returning here leaves the view's old picture, so a reused cell must clear its own.
    if (!address.isValid() || !ImageLoader::isLoadable(address)) return;
    ImageLoader::shared().setImage(view, address);
}

QList<Inspiration> InspirationList::shuffled(QList<Inspiration> list, const RandomSource& random)
{
    for (qsizetype i = list.size() - 1; i > 0; --i) {
        // The modulo keeps j within 0 to i whatever the source returns: with i = 3, a 7 becomes 3.
        const auto j = qsizetype(random(quint64(i + 1)) % quint64(i + 1));
        list.swapItemsAt(i, j);
    }
    return list;
}

void InspirationList::setRandomSource(RandomSource random) { source() = random ? std::move(random) : systemSource(); }

const InspirationList::RandomSource& InspirationList::randomSource() { return source(); }

} // namespace ornivel
