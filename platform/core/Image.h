#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>

#include <memory>

namespace ornivel {

class PictureMemory;

// A shared, immutable bitmap with a scale and an orientation. Copies of a handle are the same
// object (operator== compares identity); two decodes of the same bytes are two objects.
class Image {
public:
    enum class Orientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

    Image() = default;
    explicit Image(QImage bitmap, double scale = 1.0, Orientation orientation = Orientation::Up);

    // Decodes any format Qt's image plugins read (PNG, JPEG, WebP, ...); a null handle on failure,
    // and for bytes that do not hold the whole picture (ImageIntegrity).
    static Image fromData(const QByteArray& data, double scale = 1.0);
    static Image fromFile(const QString& path, double scale = 1.0);
    // The same, decoded no larger than needed to fit within box (Qt::KeepAspectRatio) or to cover
    // it (Qt::KeepAspectRatioByExpanding), the box taken upright; never larger than the picture.
    static Image fromFile(const QString& path, const QSize& box, Qt::AspectRatioMode mode, double scale = 1.0);
    // The whole picture decoded into memory, where its format allows; the same picture as
    // fromFile(path), whose pixels go back to the system once the image and memory are gone.
    static Image fromFile(const QString& path, PictureMemory& memory);
    // Fitting or covering box as above, where a format decodes whole before it is scaled, whole
    // into memory; the picture itself is as small as the box asks.
    static Image fromFile(const QString& path, const QSize& box, Qt::AspectRatioMode mode, PictureMemory& memory);
    // The same for a picture held in memory (an empty box: the whole picture).
    static Image fromData(const QByteArray& data, const QSize& box, Qt::AspectRatioMode mode, PictureMemory& memory);

    bool isNull() const;
    // The bitmap as stored, before orientation is applied.
    const QImage& bitmap() const;
    // The bitmap with its orientation applied, as a viewer shows it.
    QImage oriented() const;
    double scale() const;
    Orientation orientation() const;
    // Size in points: pixels divided by scale, width and height swapped for quarter turns.
    QSizeF size() const;
    QSize pixelSize() const;

    // Encodings of the oriented bitmap; empty when the handle is null.
    QByteArray pngData() const;
    QByteArray jpegData(double quality) const;

    // The same bitmap drawn upright, with orientation Up and the same scale.
    Image normalized() const;

    bool isSameObject(const Image& other) const { return m_data == other.m_data; }
    bool operator==(const Image& other) const { return isSameObject(other); }

private:
    struct Data {
        QImage bitmap;
        double scale = 1.0;
        Orientation orientation = Orientation::Up;
    };
    std::shared_ptr<const Data> m_data;

public:
    // A reference that does not keep the bitmap: lock() gives the same object while any handle
    // holds it, a null handle once none does.
    class Weak {
    public:
        Weak() = default;
        explicit Weak(const Image& image) : m_data(image.m_data) {}
        Image lock() const
        {
            Image image;
            image.m_data = m_data.lock();
            return image;
        }

    private:
        std::weak_ptr<const Data> m_data;
    };
};

} // namespace ornivel
