// The full-screen preview of a result collection, opened on its middle picture in a 400 x 600
// window and paged ten pages on, beside the plain way of holding every picture decoded:
//   BM_Preview/pictures:<n>/side:<s>/on_demand:1  the pictures read from their PNG files as the
//                                                 pages ask (what the result screens open)  vs
//   BM_Preview/pictures:<n>/side:<s>/on_demand:0  every picture decoded before the screen opens,
//                                                 as a plain list of the collection's images.
// Counters, in MiB above the memory in use before the screen opened: open_MiB, in use once it
// shows its first page; paged_MiB, once it is ten pages on. Time is the wall clock of opening and
// paging.
#include "bench/support/PeakMemory.h"
#include "features/blocks/results/PreviewPictures.h"
#include "features/blocks/results/PreviewScreens.h"
#include "features/blocks/results/SingleResultCollectionFullScreenImagePreviewViewController.h"
#include "features/blocks/results/ZoomedImagesCollectionComponentView.h"
#include "platform/core/FreedMemory.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <map>

using namespace ornivel;

namespace {

using Preview = SingleResultCollectionFullScreenImagePreviewViewController;
constexpr int kMostPictures = 51;
constexpr int kPagesOn = 10;

// Result files of each side, kMostPictures of them, each its own picture.
struct Files {
    QTemporaryDir dir;
    std::map<int, QStringList> paths;

    const QStringList& of(int side)
    {
        QStringList& list = paths[side];
        if (!list.isEmpty()) return list;
        for (int i = 0; i < kMostPictures; ++i) {
            QImage picture(side, side, QImage::Format_RGB32);
            QPainter painter(&picture);
            painter.fillRect(picture.rect(), QColor::fromHsv(i * 7 % 360, 160, 200));
            painter.setBrush(QColor::fromHsv((i * 7 + 180) % 360, 200, 120));
            painter.drawEllipse(picture.rect().adjusted(side / 8, side / 8, -side / 8, -side / 8));
            painter.end();
            const QString path = dir.filePath(QStringLiteral("%1-%2.png").arg(side).arg(i));
            picture.save(path);
            list << path;
        }
        return list;
    }
};

Files& files()
{
    static Files made;
    return made;
}

void settle()
{
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

void BM_Preview(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int side = int(state.range(1));
    const bool onDemand = state.range(2) != 0;
    const QStringList paths = files().of(side).mid(0, count);
    registerPreviewScreens();
    qint64 openKiB = 0, pagedKiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreedMemory::release();
        const qint64 start = bench::statusKiB("VmRSS:");
        state.ResumeTiming();
        {
            PreviewPictures pictures;
            if (onDemand) {
                pictures = PreviewPictures(paths.size(), [paths](qsizetype i) -> std::optional<Image> {
                    const Image image = Image::fromFile(paths.at(i));
                    return image.isNull() ? std::nullopt : std::optional<Image>(image);
                });
            } else {
                QList<Image> all;
                for (const QString& path : paths) all << Image::fromFile(path);
                pictures = PreviewPictures(all);
            }
            Window window;
            window.resize(400, 600);
            auto navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
            window.setRootViewController(navigation);
            window.show();
            settle();
            const int first = count / 2;
            if (!Preview::open(navigation.get(), pictures, first)) return state.SkipWithError("no preview");
            settle();
            openKiB += bench::statusKiB("VmRSS:") - start;
            auto* preview = dynamic_cast<Preview*>(navigation->viewControllers().last().get());
            ZoomedImagesCollectionComponentView* pager = preview->zoomedImagesCollectionComponentView();
            for (int page = first + 1; page <= std::min(count - 1, first + kPagesOn); ++page) {
                pager->setVisibleImageIndex(page, false);
                settle();
            }
            pagedKiB += bench::statusKiB("VmRSS:") - start;
        }
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
    state.counters["open_MiB"] = bench::mebibytesPerRun(openKiB);
    state.counters["paged_MiB"] = bench::mebibytesPerRun(pagedKiB);
}

} // namespace

BENCHMARK(BM_Preview)
    ->ArgNames({"pictures", "side", "on_demand"})
    ->ArgsProduct({{1, 51}, {512, 1024}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Animation::setEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
