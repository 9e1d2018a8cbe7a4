#pragma once

#include "platform/core/Image.h"

#include <QList>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

// The pictures of a full-screen preview. Pictures already decoded are kept as they are; pictures
// given by a loader are decoded as a page asks for them and kept only while they are on show or
// next to the page on show, so a collection of any number of pictures holds about three. The
// thumbnails of the strip are kept small. Copies share what is kept.
class PreviewPictures {
public:
    // Decodes picture i; none when it cannot be read.
    using Load = std::function<std::optional<Image>(qsizetype)>;

    PreviewPictures() = default;
    PreviewPictures(QList<Image> images);
    PreviewPictures(std::initializer_list<Image> images) : PreviewPictures(QList<Image>(images)) {}
    PreviewPictures(qsizetype count, Load load);

    qsizetype size() const;
    // Whether the pictures come from a loader, decoded as they are asked for.
    bool decodesOnDemand() const;
    bool isEmpty() const { return size() == 0; }
    // Picture i, decoded now if it is not kept, which makes it the page on show; null outside the
    // pictures or when it cannot be read.
    Image at(qsizetype i) const;
    // Picture i when it is at hand without decoding; null otherwise.
    Image peek(qsizetype i) const;
    // Makes i the page on show and decodes its neighbours, so that turning to either is quick.
    void prepareAround(qsizetype i) const;
    // Picture i no larger than needed to cover side x side pixels.
    Image thumbnail(qsizetype i, int side) const;
    // How many decoded pictures (full size) are kept now.
    qsizetype keptPictures() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace ornivel
