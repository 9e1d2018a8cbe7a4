// Prompt history with 10,000 entries: recording a prompt (a new text, and a text already stored,
// which moves to the top) and reading the whole history newest first. The database is a real
// file in a temporary folder, one write transaction per save, as in the app.
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/PromptHistoryManager.h"
#include "data/storage/StoredPromptData.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace ornivel;

namespace {

constexpr int entryCount = 10'000;

QString promptText(int i)
{
    return QStringLiteral("a watercolour lighthouse at dusk, number %1").arg(i);
}

// A history file of entryCount prompts, each a second newer than the one before.
struct History {
    History()
        : manager(DatabaseConfiguration::make(dir.filePath(QStringLiteral("default.db")))),
          factory(manager, [this] { return clock(); }),
          prompts(factory, manager, [this] { return clock(); })
    {
        const Outcome<> filled = manager.database()->write([&](WriteTransaction& tx) {
            for (int i = 0; i < entryCount; ++i)
                tx.add(StoredPromptData(PromptData{QUuid::createUuid(), clock(), promptText(i), std::nullopt}));
        });
        if (filled.isFailure()) qFatal("cannot fill the history: %s", qPrintable(filled.error().message));
    }

    QDateTime clock()
    {
        now = now.addSecs(1);
        return now;
    }

    QTemporaryDir dir;
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    LocalStorageManager manager;
    LocalStorageFactory factory;
    PromptHistoryManager prompts;
};

History& history()
{
    static History* made = new History;
    return *made;
}

void BM_SaveNewPrompt(benchmark::State& state)
{
    History& h = history();
    int i = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("a new prompt %1").arg(i++);
        benchmark::DoNotOptimize(h.prompts.savePrompt(text));
        // Keep the history at its size for the next round.
        state.PauseTiming();
        for (const PromptData& added : h.factory.getPrompts(text)) h.factory.deletePrompt(added);
        state.ResumeTiming();
    }
}

void BM_SaveStoredPrompt(benchmark::State& state)
{
    History& h = history();
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(h.prompts.savePrompt(promptText(i++ % entryCount)));
}

void BM_ReadNewestFirst(benchmark::State& state)
{
    History& h = history();
    for (auto _ : state) {
        const QList<PromptData> all = h.factory.getAllPrompts(QStringLiteral("creationTime"), false);
        if (all.size() != entryCount) state.SkipWithError("the history lost entries");
        benchmark::DoNotOptimize(all.constData());
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
}

} // namespace

BENCHMARK(BM_SaveNewPrompt)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveStoredPrompt)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ReadNewestFirst)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
