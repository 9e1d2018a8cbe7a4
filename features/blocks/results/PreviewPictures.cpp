/*
 * Serves pictures from a ready list or through a loader, the latter with a window of full-size
 * images around the page on show and a capped set of thumbnails. at and prepareAround move that
 * window; peek and thumbnail leave it where it is. The const methods still change the shared
 * State, so a page turn through one copy also alters what the other copies hold.
 */
#include "features/blocks/results/PreviewPictures.h"

#include "platform/core/ScaledImageRead.h"

#include <QMap>

#include <algorithm>

namespace ornivel {

namespace {
// Enough for the strip of a wide window and a turn back; each is a few dozen kilobytes.
constexpr qsizetype kMostThumbnails = 48;
} // namespace

struct PreviewPictures::State {
    QList<Image> decoded; // given decoded: all of them, kept as given
    qsizetype count = 0;
    Load load;
    qsizetype focus = 0;
    QMap<qsizetype, Image> kept;       // the page on show and its neighbours
    QMap<qsizetype, Image> thumbnails; // small, the most recently asked last in order
    QList<qsizetype> thumbnailOrder;

    bool lazy() const { return bool(load); }

    // Moves the window and drops what falls outside: with focus 5, pages 4 to 6 may stay, and a
    // jump to 9 drops them all.
    void keepNear(qsizetype index)
    {
        focus = index;
        for (auto it = kept.begin(); it != kept.end();)
            it = std::abs(it.key() - focus) > 1 ? kept.erase(it) : std::next(it);
    }

    Image decode(qsizetype i)
    {
        const std::optional<Image> image = load(i);
        return image ? *image : Image();
    }

    Image picture(qsizetype i)
    {
        if (i < 0 || i >= count) return {};
        if (!lazy()) return decoded.at(i);
        if (const auto found = kept.constFind(i); found != kept.constEnd()) return *found;
        Image image = decode(i);
        // A failed read is not stored, so the next request tries again.
        if (!image.isNull() && std::abs(i - focus) <= 1) kept.insert(i, image);
        return image;
    }
};

PreviewPictures::PreviewPictures(QList<Image> images) : m_state(std::make_shared<State>())
{
    m_state->count = images.size();
    m_state->decoded = std::move(images);
}

PreviewPictures::PreviewPictures(qsizetype count, Load load) : m_state(std::make_shared<State>())
{
    // Without a loader the count must be 0, as lazy() is then false and reads would index an empty
    // list.
    m_state->count = load ? std::max<qsizetype>(0, count) : 0;
    m_state->load = std::move(load);
}

qsizetype PreviewPictures::size() const { return m_state ? m_state->count : 0; }
bool PreviewPictures::decodesOnDemand() const { return m_state && m_state->lazy(); }

Image PreviewPictures::at(qsizetype i) const
{
    if (!m_state || i < 0 || i >= m_state->count) return {};
    if (m_state->lazy()) m_state->keepNear(i);
    return m_state->picture(i);
}

Image PreviewPictures::peek(qsizetype i) const
{
    if (!m_state || i < 0 || i >= m_state->count) return {};
    if (!m_state->lazy()) return m_state->decoded.at(i);
    return m_state->kept.value(i);
}

void PreviewPictures::prepareAround(qsizetype i) const
{
    if (!m_state || !m_state->lazy() || i < 0 || i >= m_state->count) return;
    m_state->keepNear(i);
    // Page i comes first, as it is needed soonest; at either end picture() returns null for the
    // neighbour that does not exist.
    for (const qsizetype near : {i, i + 1, i - 1}) m_state->picture(near);
}

Image PreviewPictures::thumbnail(qsizetype i, int side) const
{
    if (!m_state || i < 0 || i >= m_state->count) return {};
    State& s = *m_state;
    if (!s.lazy()) return s.decoded.at(i);
    // Moved to the end even on a hit, so eviction from the front takes the index longest unasked.
    s.thumbnailOrder.removeOne(i);
    s.thumbnailOrder.append(i);
    if (const auto found = s.thumbnails.constFind(i); found != s.thumbnails.constEnd()) return *found;
    const Image kept = s.kept.value(i);
    // Decodes directly instead of through picture(), so that filling the strip adds nothing to the
    // full-size window.
    const Image full = kept.isNull() ? s.decode(i) : kept;
    if (full.isNull()) return {};
    const QSize box(std::max(1, side), std::max(1, side));
    const QImage upright = full.oriented();
    // Expanding covers the box: 4000 x 3000 at side 100 becomes 133 x 100. A picture with either
    // edge already within the box stays as it is, since covering would not shrink it.
    const Image small = upright.width() <= box.width() || upright.height() <= box.height()
                            ? full
                            : Image(ScaledImageRead::scaled(upright, upright.size().scaled(box, Qt::KeepAspectRatioByExpanding)), full.scale());
    s.thumbnails.insert(i, small);
    while (s.thumbnailOrder.size() > kMostThumbnails) s.thumbnails.remove(s.thumbnailOrder.takeFirst());
    return small;
}

qsizetype PreviewPictures::keptPictures() const
{
    if (!m_state) return 0;
    return m_state->lazy() ? m_state->kept.size() : m_state->count;
}

} // namespace ornivel
