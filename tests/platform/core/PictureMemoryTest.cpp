/*
 * Checks that a PictureMemory hands the pages of an earlier picture to a new one once no copy of
 * the earlier one is left, and that the pages are unmapped after the memory and the last picture
 * are gone. Reuse is recognised by comparing pixel addresses, so the exact step at which a picture
 * is dropped matters. Decoding is checked by reading a file twice, with and without the memory,
 * and comparing the results. The last test watches glibc's allocator and is built just where that
 * allocator is in use.
 */
#include "platform/core/PictureMemory.h"

#include "platform/core/FreedMemory.h"
#include "platform/core/Image.h"
#include "tests/platform/photos/PictureFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QPainter>

#include <cstdlib>
#include <thread>

#include <malloc.h>
#include <sys/mman.h>

using namespace ornivel;

namespace {

// Whether the page at p belongs to a mapping of the process.
bool mapped(const void* p)
{
    // madvise wants the start of a page, so the low 12 bits are cleared: 0x7f12345 becomes
    // 0x7f12000.
    const auto page = reinterpret_cast<quintptr>(p) & ~quintptr(4095);
    // The advice is the default one, so asking leaves an ordinary mapping as it is. For an
    // unmapped page the call fails, and the memory itself is not touched.
    return ::madvise(reinterpret_cast<void*>(page), 4096, MADV_NORMAL) == 0;
}

QImage photograph(QSize size, QImage::Format format)
{
    // Painted in ARGB32 and converted last, so that each format starts from the same picture. The
    // fill is partly transparent, which gives formats with alpha something to keep.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(30, 90, 160, 200));
    QPainter painter(&image);
    // The modulo keeps the corners inside small pictures: at width 64, i = 11 gives x = 77 % 64 =
    // 13.
    for (int i = 0; i < 12; ++i)
        painter.fillRect(QRect(i * 7 % size.width(), i * 5 % size.height(), 9, 6), QColor::fromHsv(i * 30, 200, 220, 120 + i * 10));
    painter.end();
    return image.convertToFormat(format);
}

QByteArray savedAs(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

} // namespace

TEST(PictureMemory, APictureReusesThePagesOfTheOneBeforeOnlyOnceThatOneIsGone)
{
    PictureMemory memory;
    QImage first = memory.image(QSize(300, 200), QImage::Format_RGB32);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.bytesPerLine(), QImage(300, 200, QImage::Format_RGB32).bytesPerLine());
    // constBits does not detach as bits may, so this is the address of the shared pixels
    // themselves.
    const uchar* firstPixels = first.constBits();
    first.fill(Qt::red);

    QImage second = memory.image(QSize(300, 200), QImage::Format_RGB32);
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(second.constBits(), firstPixels) << "a picture still in use is never written over";
    second.fill(Qt::blue);
    EXPECT_EQ(first.pixel(10, 10), QColor(Qt::red).rgb());
    const uchar* secondPixels = second.constBits();

    // QImage shares its pixels between copies, so dropping second below leaves this one holding
    // the pages.
    const QImage copy = second;
    first = QImage();
    second = QImage();
    EXPECT_NE(memory.image(QSize(300, 200), QImage::Format_RGB32).constBits(), secondPixels) << "a copy holds the pages too";
    EXPECT_EQ(copy.pixel(0, 0), QColor(Qt::blue).rgb());
}

TEST(PictureMemory, ThePagesGoBackToTheSystemWithTheMemoryAndTheLastPicture)
{
    QImage kept;
    const uchar* pixels = nullptr;
    {
        PictureMemory memory;
        QImage used = memory.image(QSize(2000, 1000), QImage::Format_ARGB32);
        ASSERT_FALSE(used.isNull());
        const uchar* reused = used.constBits();
        // The picture must be gone before the next request, or its pages would still be in use.
        used = QImage();
        // At one byte a pixel this needs 1,000,000 bytes and fits into the 8,000,000 of the
        // picture before, so neither size nor format has to match for reuse.
        kept = memory.image(QSize(1000, 1000), QImage::Format_Grayscale8);
        EXPECT_EQ(kept.constBits(), reused) << "the pages of the picture before, once it is gone";
        kept.fill(7);
        pixels = kept.constBits();
    }
    EXPECT_TRUE(mapped(pixels)) << "a picture outlives its memory";
    // The last pixel of the last row shows that the picture is there to its end, not just its
    // first page.
    EXPECT_EQ(kept.constScanLine(999)[999], 7);
    kept = QImage();
    EXPECT_FALSE(mapped(pixels));
}

TEST(PictureMemory, WhatHasNoFixedLayoutGetsNoPicture)
{
    PictureMemory memory;
    struct Case { QSize size; QImage::Format format; };
    // The last case asks for 2^30 pixels a row at 4 bytes each, or 2^32 bytes, which is more than
    // an int can hold for a single row.
    for (const Case& c : {Case{{0, 10}, QImage::Format_RGB32}, Case{{10, -1}, QImage::Format_RGB32}, Case{{10, 10}, QImage::Format_Invalid},
                          Case{{1 << 30, 1 << 30}, QImage::Format_RGB32}}) {
        SCOPED_TRACE(c.size.width());
        EXPECT_TRUE(memory.image(c.size, c.format).isNull());
    }
    // One bit a pixel is a fixed layout too.
    EXPECT_FALSE(memory.image(QSize(10, 10), QImage::Format_Mono).isNull());
}

// Decoded into one memory one after another, each picture is what a decode of its own gives,
// whatever the picture before left in the pages.
TEST(PictureMemory, PicturesDecodedIntoItAreThoseOfAPlainDecode)
{
    test::TempDir dir;
    QImage described = photograph(QSize(120, 80), QImage::Format_RGB32);
    described.setText(QStringLiteral("Description"), QStringLiteral("an upscaled photo"));
    described.setDotsPerMeterX(5000);
    described.setDotsPerMeterY(4000);
    described.setColorSpace(QColorSpace::SRgb);
    struct Case { const char* name; QByteArray bytes; bool intoMemory; };
    // The flag tells whether the decoded pixels are expected to lie in the memory's pages.
    const Case cases[] = {
        {"rgb.png", savedAs(photograph(QSize(320, 240), QImage::Format_RGB32), "PNG"), true},
        {"described.png", savedAs(described, "PNG"), true},
        {"alpha.png", savedAs(photograph(QSize(200, 150), QImage::Format_ARGB32), "PNG"), true},
        {"grey.png", savedAs(photograph(QSize(333, 77), QImage::Format_Grayscale8), "PNG"), true},
        {"indexed.png", savedAs(photograph(QSize(64, 64), QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8), "PNG"), true},
        {"deep.png", savedAs(photograph(QSize(90, 60), QImage::Format_RGBA64), "PNG"), true},
        {"plain.jpg", savedAs(photograph(QSize(160, 120), QImage::Format_RGB32), "JPEG"), true},
        {"sideways.jpg", test::PictureFiles::jpeg(photograph(QSize(160, 120), QImage::Format_RGB32), 6), false},
    };
    PictureMemory memory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = test::PictureFiles::write(dir.path(c.name), c.bytes);
        ASSERT_FALSE(path.isEmpty());

        const Image alone = Image::fromFile(path);
        Image shared = Image::fromFile(path, memory);
        ASSERT_FALSE(shared.isNull());
        EXPECT_EQ(shared.bitmap(), alone.bitmap());
        EXPECT_EQ(shared.bitmap().format(), alone.bitmap().format());
        // Comparing bitmaps does not cover texts and density, so both are saved with the same
        // settings and the bytes compared.
        EXPECT_EQ(savedAs(shared.bitmap(), "JPEG"), savedAs(alone.bitmap(), "JPEG")) << "text, density and colours kept";
        // Address, size and format are noted before the picture is dropped. A request for the same
        // size and format then returns to this address if the decode had put its pixels there.
        const uchar* pixels = shared.bitmap().constBits();
        const QSize size = shared.bitmap().size();
        const QImage::Format format = shared.bitmap().format();
        shared = Image();
        EXPECT_EQ(memory.image(size, format).constBits() == pixels, c.intoMemory) << "a turned picture is a copy of its own";
    }
    EXPECT_TRUE(Image::fromFile(dir.path("none.png"), memory).isNull());
}

// The sanitizer's allocator stands in for glibc's; the test is of glibc's.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORNIVEL_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(ORNIVEL_OWN_ALLOCATOR)
// A picture-sized buffer freed on a worker goes back to the system, also once a larger one was
// freed, which would otherwise raise the allocator's bar for a mapping of its own and leave the
// buffer in the worker's arena.
TEST(FreedMemory, ABufferBelowALargerFreedOneIsStillAMappingOfItsOwn)
{
    FreedMemory::release();
    std::thread([] {
        // volatile keeps the compiler from removing an allocation that nothing uses.
        void* volatile large = std::malloc(8 << 20);
        std::free(large);
    }).join();
    std::size_t before = 0, during = 0;
    std::thread([&] {
        // hblks counts the blocks that malloc has mapped on their own, so one more while the
        // buffer lives means it is not in an arena. join() makes both counts readable afterwards.
        before = mallinfo2().hblks;
        void* volatile buffer = std::malloc(1 << 20);
        during = mallinfo2().hblks;
        std::free(buffer);
    }).join();
    EXPECT_EQ(during, before + 1);
}
#endif
