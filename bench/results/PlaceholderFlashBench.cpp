// Placeholders flashing in the single-result grid while its requests run, beside the plain way,
// in a 400 x 600 window:
//   BM_FlashingGrid/<n>  rounds of one second each way, in turn: the results grid
//                        (ImageResultsViewController) with n placeholder entries, flashing as they
//                        do while the service works, then one plain widget that paints the same
//                        placeholder picture into the same cells with the same opacity from one
//                        timer at the same frame rate.
//   BM_StillGrid/<n>     the grid with n pictures: nothing moves, nothing should be spent.
// Counters: grid_cpu and plain_cpu, the process's processor time over a second (% of a core,
// medians of the rounds); ratio, the median of each round's grid over plain; frames, how often a
// cell was painted a second; grid_frame_us and plain_frame_us, the processor time of one frame
// painted at once (the timers' wake-ups left out), and frame_ratio their ratio. Run with
// QT_SCALE_FACTOR=2 for the figures of a scaled screen, on xcb for those of a real window.
#include "features/blocks/results/LockableImageCollectionViewCell.h"
#include "features/blocks/results/ResultTickMarkView.h"
#include "features/blocks/single_result/ImageResultsViewController.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/base/AnimationCurve.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/controllers/Window.h"
#include "ui/style/ViewAlpha.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <functional>

using namespace ornivel;

namespace {

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Counts the paints of the widgets named name.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QString name) : m_name(std::move(name)) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == m_name) ++paints;
        return false;
    }

private:
    QString m_name;
};

// Runs the event loop for a second; the processor time it took, in % of a core.
double cpuPercentOverASecond()
{
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    QElapsedTimer elapsed;
    elapsed.start();
    const double before = processSeconds();
    loop.exec();
    return 100 * (processSeconds() - before) / (double(elapsed.nsecsElapsed()) / 1e9);
}

// The flash's opacity at a time: 1 to 0.5 and back, eased, every two seconds.
double flashAlpha(double seconds)
{
    const double t = std::fmod(seconds, 2.0) / 2.0;
    const double half = t < 0.5 ? 2 * t : 2 * (1 - t);
    return 1.0 - 0.5 * easedProgress(AnimationCurve::EaseInOut, half);
}

// Processor time of one frame painted at once, in microseconds, over a cycle of frames.
double microsecondsAFrame(const std::function<void(double alpha)>& paintFrame)
{
    constexpr int kFrames = 120;
    const double before = processSeconds();
    for (int i = 0; i < kFrames; ++i) paintFrame(flashAlpha(2.0 * i / kFrames));
    return 1e6 * (processSeconds() - before) / kFrames;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

struct Grid {
    explicit Grid(int count, bool pictures)
    {
        window.resize(400, 600);
        grid = std::make_shared<ImageResultsViewController>();
        window.setRootViewController(grid);
        window.makeKeyAndVisible();
        QImage picture(300, 300, QImage::Format_RGB32);
        picture.fill(QColor(90, 140, 200));
        for (int i = 0; i < count; ++i) grid->imageResults.append(ImageResultEntry{pictures ? std::optional<Image>(Image(picture)) : std::nullopt});
        grid->handleReload();
        settle();
    }

    static void settle()
    {
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Where the cells' pictures are, in the window.
    QList<QRect> cellRects() const
    {
        QList<QRect> rects;
        for (QWidget* view : window.findChildren<QWidget*>(QStringLiteral("previewImageView")))
            if (view->isVisible()) rects << QRect(view->mapTo(&window, QPoint(0, 0)), view->size());
        return rects;
    }

    Window window;
    std::shared_ptr<ImageResultsViewController> grid;
};

// The same cells, the same picture and the same opacity (1 to 0.5 and back, eased, every two
// seconds), painted by one widget from one timer.
class PlainFlash : public QWidget {
public:
    PlainFlash(QList<QRect> cells, QColor background) : m_cells(std::move(cells)), m_background(background)
    {
        setObjectName(QStringLiteral("plainFlash"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(400, 600);
        m_placeholder = ImageAssets::named(QStringLiteral("resultPlaceholder")).bitmap();
        m_clock.start();
        connect(&m_timer, &QTimer::timeout, this, [this] { update(dirtyRegion()); });
        m_timer.start(int(Animation::kFrameInterval * 1000));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), m_background);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setOpacity(m_alpha >= 0 ? m_alpha : flashAlpha(double(m_clock.elapsed()) / 1000.0));
        for (const QRect& cell : m_cells) {
            // Filled and centred, as an image view filling its cell draws it.
            const double ratio = devicePixelRatioF();
            const QSizeF filled = QSizeF(m_placeholder.size()).scaled(QSizeF(cell.size()), Qt::KeepAspectRatioByExpanding);
            const QSize pixels = (filled * ratio).toSize();
            if (m_scaledFor != pixels) {
                m_scaled = m_placeholder.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                m_scaled.setDevicePixelRatio(ratio);
                m_scaledFor = pixels;
            }
            QPainterPath corners;
            corners.addRoundedRect(QRectF(cell), ResultTickMarkView::kCornerRadius, ResultTickMarkView::kCornerRadius);
            painter.setClipPath(corners);
            painter.drawImage(QRectF(cell).center() - QPointF(filled.width() / 2, filled.height() / 2), m_scaled);
        }
    }

public:
    // Paints the cells at that alpha at once, as a frame of the flash, the timer stopped.
    void paintFrame(double alpha)
    {
        m_timer.stop();
        m_alpha = alpha;
        repaint(dirtyRegion());
    }

private:
    QRegion dirtyRegion() const
    {
        QRegion dirty;
        for (const QRect& cell : m_cells) dirty += cell;
        return dirty;
    }

    double m_alpha = -1;
    QList<QRect> m_cells;
    QColor m_background;
    QImage m_placeholder;
    QImage m_scaled;
    QSize m_scaledFor;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

void BM_FlashingGrid(benchmark::State& state)
{
    const int count = int(state.range(0));
    QList<double> grid, plain, ratios, gridPaint, plainPaint, paintRatios;
    double frames = 0;
    for (auto _ : state) {
        QList<QRect> cells;
        QColor background;
        {
            Grid flashing(count, false);
            cells = flashing.cellRects();
            background = flashing.window.palette().color(QPalette::Window);
            PaintCounter counter(QStringLiteral("previewImageView"));
            grid << cpuPercentOverASecond();
            frames += double(counter.paints) / std::max<qsizetype>(1, cells.size());
            const QList<QWidget*> views = flashing.window.findChildren<QWidget*>(QStringLiteral("previewImageView"));
            QRegion region;
            for (const QRect& cell : cells) region += cell;
            gridPaint << microsecondsAFrame([&](double alpha) {
                for (QWidget* view : views) ViewAlpha::setAlpha(view, alpha);
                flashing.window.repaint(region);
            });
        }
        {
            PlainFlash reference(cells, background);
            reference.show();
            Grid::settle();
            plain << cpuPercentOverASecond();
            plainPaint << microsecondsAFrame([&](double alpha) { reference.paintFrame(alpha); });
        }
        ratios << grid.last() / std::max(plain.last(), 1e-9);
        paintRatios << gridPaint.last() / std::max(plainPaint.last(), 1e-9);
    }
    state.counters["grid_cpu"] = median(grid);
    state.counters["plain_cpu"] = median(plain);
    state.counters["ratio"] = median(ratios);
    state.counters["frames"] = frames / double(state.iterations());
    state.counters["grid_frame_us"] = median(gridPaint);
    state.counters["plain_frame_us"] = median(plainPaint);
    state.counters["frame_ratio"] = median(paintRatios);
}

void BM_StillGrid(benchmark::State& state)
{
    Grid still(int(state.range(0)), true);
    QList<double> cpu;
    for (auto _ : state) cpu << cpuPercentOverASecond();
    state.counters["grid_cpu"] = median(cpu);
}

} // namespace

BENCHMARK(BM_FlashingGrid)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_StillGrid)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Animation::setEnabled(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
