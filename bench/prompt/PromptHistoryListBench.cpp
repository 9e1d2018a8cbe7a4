// The prompt-history list at 1,000, 10,000 and 100,000 entries in a 400 x 600 window beside its
// reference, a QListView over a QStringListModel of the same texts (made before it is timed), the
// two timed in turn in one run:
//   BM_OpenHistory/rows:<n>    the sheet's screen (PromptHistoryViewController) over the real
//                              database file, from made to its first rows painted, and the list
//                              view given its model, shown and painted;
//   BM_ScrollHistory/rows:<n>  both on show from the top, a screen down each in turn, forty times,
//                              each screen painted, which of the two goes first changing from one
//                              screen to the next; each screen is timed in the main thread's CPU
//                              time, which a loaded machine does not stretch as it does a wall
//                              time, and the figures are medians of every screen of every turn.
// Counters: ours_ms and plain_ms, medians (a screen's for the scroll), and ratio, theirs (the goal:
// at most 1.2); ours_MiB and plain_MiB, the process's resident memory once each list shows, above
// where it was before it was made (the goal: not growing with the rows).
#include "bench/support/PairedTiming.h"
#include "bench/support/PeakMemory.h"
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/PromptHistoryManager.h"
#include "data/storage/StoredPromptData.h"
#include "features/blocks/prompt/history/PromptHistoryViewController.h"
#include "platform/core/FreedMemory.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/controllers/Window.h"
#include "ui/views/EmptyBackgroundConfigurableTableView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace ornivel;

namespace {

constexpr int kScreens = 40;

QString promptText(int i)
{
    // Some wrap onto a second line at this width.
    return i % 7 == 0 ? QStringLiteral("a watercolour lighthouse at dusk over a quiet harbour, gulls and fishing boats, number %1").arg(i)
                      : QStringLiteral("a watercolour lighthouse at dusk, number %1").arg(i);
}

struct History {
    explicit History(int count)
        : manager(DatabaseConfiguration::make(dir.filePath(QStringLiteral("history.db")))), factory(manager), prompts(factory, manager)
    {
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-30);
        manager.database()->write([&](WriteTransaction& tx) {
            for (int i = 0; i < count; ++i)
                tx.add(StoredPromptData(PromptData{QUuid::createUuid(), start.addSecs(i), promptText(i), std::nullopt}));
        });
        for (int i = count - 1; i >= 0; --i) texts << promptText(i);
    }
    QTemporaryDir dir;
    LocalStorageManager manager;
    LocalStorageFactory factory;
    PromptHistoryManager prompts;
    QStringList texts; // newest first, for the reference
};

History& history(int rows)
{
    static std::map<int, std::unique_ptr<History>> made;
    auto& slot = made[rows];
    if (!slot) slot = std::make_unique<History>(rows);
    return *slot;
}

void paintNow(QWidget& widget)
{
    QApplication::processEvents();
    widget.repaint();
    QApplication::processEvents();
}

// One list on show, either kind, with a way to scroll it a screen.
struct ShownList {
    std::unique_ptr<Window> window;
    std::shared_ptr<PromptHistoryViewController> screen;
    std::unique_ptr<QStringListModel> model;
    std::unique_ptr<QListView> plain;

    ShownList(History& h, bool reference)
    {
        if (reference) {
            model = std::make_unique<QStringListModel>(h.texts);
            plain = std::make_unique<QListView>();
            plain->setWordWrap(true);
            plain->setModel(model.get());
            plain->resize(400, 600);
            plain->show();
            paintNow(*plain);
        } else {
            window = std::make_unique<Window>();
            window->resize(400, 600);
            screen = std::make_shared<PromptHistoryViewController>(h.factory, h.prompts);
            window->setRootViewController(screen);
            window->show();
            paintNow(*window);
        }
    }
    void scrollAScreen()
    {
        if (plain) {
            plain->verticalScrollBar()->setValue(plain->verticalScrollBar()->value() + plain->viewport()->height());
            paintNow(*plain->viewport());
        } else {
            // What a scroll repaints: the list's viewport.
            auto* table = screen->historyListTableView();
            table->setContentOffset(table->contentOffset() + QPointF(0, table->viewport()->height()));
            paintNow(*table->viewport());
        }
    }
};

void report(benchmark::State& state, const std::vector<double>& ours, const std::vector<double>& plain)
{
    state.counters["ours_ms"] = bench::median(ours);
    state.counters["plain_ms"] = bench::median(plain);
    state.counters["ratio"] = bench::median(ours) / std::max(1e-6, bench::median(plain));
}

// Opening, the two lists in turn, each from made to painted.
void BM_OpenHistory(benchmark::State& state)
{
    History& h = history(int(state.range(0)));
    std::vector<double> ours, plain;
    qint64 oursKiB = 0, plainKiB = 0;
    for (auto _ : state) {
        for (const bool reference : {false, true}) {
            FreedMemory::release();
            const qint64 start = bench::statusKiB("VmRSS:");
            std::unique_ptr<ShownList> list;
            const double ms = bench::millisecondsOf([&] { list = std::make_unique<ShownList>(h, reference); });
            (reference ? plain : ours).push_back(ms);
            (reference ? plainKiB : oursKiB) += bench::statusKiB("VmRSS:") - start;
        }
    }
    report(state, ours, plain);
    state.counters["ours_MiB"] = bench::mebibytesPerRun(oursKiB);
    state.counters["plain_MiB"] = bench::mebibytesPerRun(plainKiB);
}

// Scrolling, a screen of each list in turn, both on show from the top.
void BM_ScrollHistory(benchmark::State& state)
{
    History& h = history(int(state.range(0)));
    std::vector<double> ours, plain;
    for (auto _ : state) {
        ShownList mine(h, false);
        ShownList reference(h, true);
        for (int i = 0; i < kScreens; ++i) {
            const auto oursTurn = [&] { ours.push_back(bench::cpuMillisecondsOf([&] { mine.scrollAScreen(); })); };
            const auto plainTurn = [&] { plain.push_back(bench::cpuMillisecondsOf([&] { reference.scrollAScreen(); })); };
            if (i % 2 == 0) {
                oursTurn();
                plainTurn();
            } else {
                plainTurn();
                oursTurn();
            }
        }
    }
    report(state, ours, plain);
}

} // namespace

BENCHMARK(BM_OpenHistory)->ArgName("rows")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScrollHistory)->ArgName("rows")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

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
